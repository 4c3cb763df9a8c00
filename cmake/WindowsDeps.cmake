# Makes a prefix with the Windows builds of the libraries the project finds with
# find_package, for the cross-build with cmake/toolchain-mingw64.cmake:
#   cmake -D PREFIX=<folder> -P cmake/WindowsDeps.cmake
# GoogleTest is built from Debian's sources (/usr/src/googletest); the
# header-only libraries are copied from the host as they are. Parts already in
# the prefix are kept.
cmake_minimum_required(VERSION 3.22)
if(NOT PREFIX)
  message(FATAL_ERROR "Usage: cmake -D PREFIX=<folder> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
get_filename_component(PREFIX "${PREFIX}" ABSOLUTE)
set(toolchain ${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw64.cmake)
set(googletest_sources /usr/src/googletest)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Failed (${result}): ${ARGN}")
  endif()
endfunction()

if(NOT EXISTS ${PREFIX}/lib/cmake/GTest/GTestConfig.cmake)
  if(NOT EXISTS ${googletest_sources}/CMakeLists.txt)
    message(FATAL_ERROR "${googletest_sources}: no GoogleTest sources (Debian package googletest)")
  endif()
  set(build ${PREFIX}/googletest-build)
  run(${CMAKE_COMMAND} -S ${googletest_sources} -B ${build} -G Ninja
      -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_BUILD_TYPE=Release
      -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -DCMAKE_INSTALL_PREFIX=${PREFIX})
  run(${CMAKE_COMMAND} --build ${build} --parallel 2)
  run(${CMAKE_COMMAND} --install ${build})
  file(REMOVE_RECURSE ${build})
endif()

# Header-only: the same headers serve every target.
foreach(package CLI11:CLI nlohmann_json:nlohmann)
  string(REPLACE ":" ";" parts ${package})
  list(GET parts 0 name)
  list(GET parts 1 headers)
  if(EXISTS /usr/share/cmake/${name} AND EXISTS /usr/include/${headers})
    file(COPY /usr/include/${headers} DESTINATION ${PREFIX}/include)
    file(COPY /usr/share/cmake/${name} DESTINATION ${PREFIX}/share/cmake)
  endif()
endforeach()
# {fmt} is used header-only there, RapidJSON and toml++ are header-only anyway.
foreach(headers fmt rapidjson toml++)
  if(NOT EXISTS /usr/include/${headers})
    message(FATAL_ERROR "/usr/include/${headers}: missing (Debian packages libfmt-dev, "
      "rapidjson-dev, libtomlplusplus-dev)")
  endif()
  file(COPY /usr/include/${headers} DESTINATION ${PREFIX}/include)
endforeach()
message(STATUS "Windows libraries in ${PREFIX}")
