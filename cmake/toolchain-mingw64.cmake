# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
# Programs and tests run under Wine through cmake/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KESTRINE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESTRINE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESTRINE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KESTRINE_MINGW_TRIPLE}-windres)

# KESTRINE_WINDOWS_DEPS: a prefix with the Windows builds of the libraries the
# project finds with find_package (cmake/WindowsDeps.cmake makes one).
set(KESTRINE_WINDOWS_DEPS "${KESTRINE_WINDOWS_DEPS}" CACHE PATH "Prefix of the Windows libraries")
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KESTRINE_WINDOWS_DEPS)
if(KESTRINE_WINDOWS_DEPS AND NOT IS_ABSOLUTE "${KESTRINE_WINDOWS_DEPS}")
  message(FATAL_ERROR "KESTRINE_WINDOWS_DEPS must be an absolute path: ${KESTRINE_WINDOWS_DEPS}")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${KESTRINE_MINGW_TRIPLE} ${KESTRINE_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained programs: no MinGW runtime DLLs to carry beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR /bin/sh ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
