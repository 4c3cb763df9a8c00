# What `cmake --install` puts under the prefix: both programs; for the window
# program a desktop entry and its icons; the manual page of kestrine-lint. The
# Debian package is made from the same rules (cmake/Packaging.cmake).
include(GNUInstallDirs)
set(KESTRINE_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

if(TARGET kestrine_lint)
  install(TARGETS kestrine_lint RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(UNIX)
    # Manual pages are installed compressed, as the Debian tools expect.
    set(man_page ${CMAKE_CURRENT_BINARY_DIR}/packaging/kestrine-lint.1.gz)
    add_custom_command(
      OUTPUT ${man_page}
      COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${KESTRINE_PACKAGING_DIR}/kestrine-lint.1
              ${man_page}
      DEPENDS ${KESTRINE_PACKAGING_DIR}/kestrine-lint.1
      COMMENT "Compressing the manual page of kestrine-lint"
      VERBATIM)
    add_custom_target(kestrine_lint_man_page ALL DEPENDS ${man_page})
    install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endif()

if(TARGET kestrine_check)
  install(TARGETS kestrine_check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(UNIX AND NOT APPLE)
    install(FILES ${KESTRINE_PACKAGING_DIR}/kestrine-check.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    set(icon ${KESTRINE_PACKAGING_DIR}/icons/kestrine-check.svg)
    set(icon_root ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${icon} DESTINATION ${icon_root}/scalable/apps)
    # Menus and panels that cannot scale SVG take these.
    find_program(KESTRINE_RSVG_CONVERT rsvg-convert)
    if(NOT KESTRINE_RSVG_CONVERT)
      message(FATAL_ERROR "rsvg-convert not found: it draws the icons of the window program "
                          "(Debian package librsvg2-bin; tools/install-deps installs it)")
    endif()
    set(pngs "")
    foreach(size 16 22 24 32 48 64 128 256)
      set(png ${CMAKE_CURRENT_BINARY_DIR}/packaging/icons/${size}x${size}/kestrine-check.png)
      add_custom_command(
        OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/packaging/icons/${size}x${size}
        COMMAND ${KESTRINE_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon}
        DEPENDS ${icon}
        VERBATIM)
      list(APPEND pngs ${png})
      install(FILES ${png} DESTINATION ${icon_root}/${size}x${size}/apps)
    endforeach()
    add_custom_target(kestrine_check_icons ALL DEPENDS ${pngs})
  endif()
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(Packaging)
endif()
