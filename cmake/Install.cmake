# What `cmake --install` puts under the prefix: both programs and the licence;
# on Linux for the window program a desktop entry and its icons, a manual page
# for each program and the examples their pages use; on Windows a read-me and the examples, all in one
# folder. The Debian package (cmake/Packaging.cmake) and the Windows zip
# (cmake/PackagingWindows.cmake) are made from the same rules.
include(GNUInstallDirs)
set(KESTRINE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
# A Windows user unzips one folder and starts the programs from there.
if(WIN32)
  set(KESTRINE_INSTALL_BINDIR .)
else()
  set(KESTRINE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()

# A program's manual page, installed compressed, as the Debian tools expect.
function(kestrine_man_page program)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/packaging/${program}.1.gz)
  # Ninja makes an output's folder itself; Makefiles do not.
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${KESTRINE_PACKAGING_DIR}/${program}.1 ${page}
    DEPENDS ${KESTRINE_PACKAGING_DIR}/${program}.1
    COMMENT "Compressing the manual page of ${program}"
    VERBATIM)
  add_custom_target(${program}_man_page ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

if(TARGET kestrine_lint)
  install(TARGETS kestrine_lint RUNTIME DESTINATION ${KESTRINE_INSTALL_BINDIR})
  if(UNIX)
    kestrine_man_page(kestrine-lint)
  endif()
endif()

if(TARGET kestrine_check)
  install(TARGETS kestrine_check RUNTIME DESTINATION ${KESTRINE_INSTALL_BINDIR})
  if(UNIX AND NOT APPLE)
    install(FILES ${KESTRINE_PACKAGING_DIR}/kestrine-check.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    set(icon ${KESTRINE_PACKAGING_DIR}/icons/kestrine-check.svg)
    set(icon_root ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${icon} DESTINATION ${icon_root}/scalable/apps)
    kestrine_man_page(kestrine-check)
    # Menus and panels that cannot scale SVG take these.
    find_program(KESTRINE_RSVG_CONVERT rsvg-convert)
    if(KESTRINE_RSVG_CONVERT)
      set(pngs "")
      foreach(size 16 22 24 32 48 64 128 256)
        set(folder ${CMAKE_CURRENT_BINARY_DIR}/packaging/icons/${size}x${size})
        set(png ${folder}/kestrine-check.png)
        add_custom_command(
          OUTPUT ${png}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
          COMMAND ${KESTRINE_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon}
          DEPENDS ${icon}
          VERBATIM)
        list(APPEND pngs ${png})
        install(FILES ${png} DESTINATION ${icon_root}/${size}x${size}/apps)
      endforeach()
      add_custom_target(kestrine_check_icons ALL DEPENDS ${pngs})
    else()
      message(WARNING "rsvg-convert not found: the window program's PNG icons are left out, and "
                      "only its scalable icon is installed. Install it (Debian package "
                      "librsvg2-bin) for menus that cannot scale SVG.")
    endif()
  endif()
endif()

if(WIN32)
  # Text for Notepad: CR LF line ends.
  set(windows_texts ${CMAKE_CURRENT_BINARY_DIR}/packaging/windows)
  configure_file(${KESTRINE_PACKAGING_DIR}/windows/README.txt.in ${windows_texts}/README.txt
                 @ONLY NEWLINE_STYLE CRLF)
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${windows_texts}/LICENSE.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${windows_texts}/README.txt ${windows_texts}/LICENSE.txt DESTINATION .)
  # The language files keep their own bytes, line ends included.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION examples)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrine-check RENAME copyright)
  # The manual pages' examples use them; their bytes stay as they are.
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrine-check/examples)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(Packaging)
elseif(WIN32 AND TARGET kestrine_check)
  # The zip is the whole program or nothing: only a build with the window makes it.
  include(PackagingWindows)
endif()
