# The Windows zip: `cmake --build <cross-build> --target package` writes
# <cross-build>/packages/kestrine-check-<version>-win64.zip from the install
# rules: one folder of that name with the programs, the read-me, the licence and
# the examples.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kestrine-check)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kestrine-check-${PROJECT_VERSION}-win64)
set(CPACK_OUTPUT_FILE_PREFIX packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

include(CPack)
