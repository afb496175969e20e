# What "cmake --install" and the Debian package put where: the program and
# the render tool in bin/, the help page and the ReadMe (opened by the Help
# menu) in share/brinmora/, the desktop entry, the icon in the hicolor theme,
# the manual pages, and Debian's copyright and changelog.
include(GNUInstallDirs)
# Packaging builds the program and its files only, not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

install(TARGETS brinmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET brinmora-render)
  install(TARGETS brinmora-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/Brinmoraヘルプ.html ${PROJECT_SOURCE_DIR}/data/ReadMe.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/brinmora)

# The installed entry starts the program by name: it keeps its files in the
# user's data folder, so it needs no working folder.
file(READ ${PROJECT_SOURCE_DIR}/data/brinmora.desktop.in desktop_entry)
string(REPLACE "@EXEC@" "brinmora %F" desktop_entry "${desktop_entry}")
string(REGEX REPLACE "Path=@PATH@\n" "" desktop_entry "${desktop_entry}")
file(WRITE ${CMAKE_BINARY_DIR}/packaging/brinmora.desktop "${desktop_entry}")
install(FILES ${CMAKE_BINARY_DIR}/packaging/brinmora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

install(FILES ${PROJECT_SOURCE_DIR}/data/brinmora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# PNG sizes for desktops and panels that do not draw SVG icons.
find_program(RSVG_CONVERT rsvg-convert)
if(RSVG_CONVERT)
  foreach(size 16 22 24 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/brinmora.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PROJECT_SOURCE_DIR}/data/brinmora.svg
      DEPENDS ${PROJECT_SOURCE_DIR}/data/brinmora.svg)
    list(APPEND icon_pngs ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(brinmora_icons ALL DEPENDS ${icon_pngs})
endif()

# Manual pages and the changelog are installed compressed, as Debian wants.
find_program(GZIP gzip REQUIRED)
foreach(page brinmora.1 brinmora-render.1)
  set(gz ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
  add_custom_command(OUTPUT ${gz}
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/data/man/${page} > ${gz}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/man/${page})
  list(APPEND man_pages ${gz})
endforeach()
set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(brinmora_man_pages ALL DEPENDS ${man_pages} ${changelog_gz})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog_gz}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brinmora)
