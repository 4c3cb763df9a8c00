# The Debian package: `cmake --build <build> --target package` writes
# <build>/packages/kestrine-check_<version>_<arch>.deb from the install rules.
set(KESTRINE_PACKAGE_CONTACT "Kestrine Check maintainers <maintainers@kestrine-check.invalid>"
    CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrine-check)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KESTRINE_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Checks Kestrine language files against the reference keys")
set(CPACK_PACKAGE_DESCRIPTION "\
Kestrine Check holds a Kestrine language file (messages.*) against the 373 keys
of version 2.00 beta.10 and shows in one window every line, the lines that
conform, the keys that are missing, the lines it ignores and the keys given
twice. kestrine-lint does the same check on the command line, for scripts and CI.")
set(CPACK_OUTPUT_FILE_PREFIX packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries (Qt, the C++ runtime) come from dpkg-shlibdeps; the window's
# Japanese font is loaded by name, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
