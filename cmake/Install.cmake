# Installing the game (cmake --install BUILD --prefix P): the program, its resources in P's
# data folder, the desktop entry, the icon at the hicolor sizes and as SVG, the AppStream
# metainfo and the man page. CPack makes a Debian package of the same (cpack -G DEB).

set(KORVATH_APP_ID org.korvath.KorvathRun)
set(KORVATH_ICON_SIZES 16 24 32 48 64 128 256 512)
set(desktop "${CMAKE_CURRENT_SOURCE_DIR}/desktop")

install(TARGETS korvath-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/Resources/" DESTINATION ${KORVATH_DATA_SUBDIR})
install(FILES "${desktop}/${KORVATH_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${desktop}/${KORVATH_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${desktop}/korvath-run.6" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size IN LISTS KORVATH_ICON_SIZES)
  install(FILES "${desktop}/icons/${size}/${KORVATH_APP_ID}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${desktop}/icons/${KORVATH_APP_ID}.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvath-run)
set(CPACK_PACKAGE_VENDOR "Korvath Run developers")
set(CPACK_PACKAGE_CONTACT "Korvath Run developers <korvath-run@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling action game: run, fly and fight")
set(CPACK_PACKAGE_DESCRIPTION
    "Korvath Run is a 2D side-scrolling action game. The hero runs right through three stages, "
    "flies while you hold jump, shoots robots and spaceships, swings his staff and fights a "
    "boss at the end of every wave. Plays with the mouse, a touch screen, the keyboard or a "
    "game pad.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
