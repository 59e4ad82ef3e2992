# Installing the desktop game: `cmake --install` and the Debian package.
#
#   bin/keno                                     the program
#   share/keno/                                  its assets (found from bin/ by a relative path)
#   share/applications/com.ugmarok.Keno.desktop  the menu entry
#   share/metainfo/com.ugmarok.Keno.metainfo.xml what software centres show
#   share/icons/hicolor/*/apps/com.ugmarok.Keno  the icon, scalable and in the usual sizes
#   share/man/man6/keno.6.gz                     the man page
set(KENO_APP_ID com.ugmarok.Keno)
set(KENO_SHARE_SRC ${CMAKE_CURRENT_LIST_DIR})
set(KENO_SHARE_OUT ${CMAKE_BINARY_DIR}/share)
# The icon's drawing; the raster sizes are made from it when building.
set(KENO_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/art/icon.svg)
set(KENO_ICON_SIZES 16 24 32 48 64 128 256 512)

find_program(KENO_RSVG rsvg-convert REQUIRED)
find_program(KENO_GZIP gzip REQUIRED)

configure_file(${KENO_SHARE_SRC}/${KENO_APP_ID}.metainfo.xml.in ${KENO_SHARE_OUT}/${KENO_APP_ID}.metainfo.xml.in @ONLY)
configure_file(${KENO_SHARE_SRC}/keno.6.in ${KENO_SHARE_OUT}/keno.6 @ONLY)

# The menu entry's and the AppStream file's texts in every language, from the
# table of words (the app_ ids of assets/words.txt).
set(words ${CMAKE_SOURCE_DIR}/assets/words.txt ${CMAKE_SOURCE_DIR}/tools/words/make_words.py
  ${CMAKE_SOURCE_DIR}/tools/words/make_share.py)
add_custom_command(OUTPUT ${KENO_SHARE_OUT}/${KENO_APP_ID}.desktop
  COMMAND ${KENO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/words/make_share.py desktop ${CMAKE_SOURCE_DIR}/assets/words.txt
          ${KENO_SHARE_SRC}/${KENO_APP_ID}.desktop.in ${KENO_SHARE_OUT}/${KENO_APP_ID}.desktop
  DEPENDS ${words} ${KENO_SHARE_SRC}/${KENO_APP_ID}.desktop.in VERBATIM)
add_custom_command(OUTPUT ${KENO_SHARE_OUT}/${KENO_APP_ID}.metainfo.xml
  COMMAND ${KENO_PYTHON} ${CMAKE_SOURCE_DIR}/tools/words/make_share.py appstream ${CMAKE_SOURCE_DIR}/assets/words.txt
          ${KENO_SHARE_OUT}/${KENO_APP_ID}.metainfo.xml.in ${KENO_SHARE_OUT}/${KENO_APP_ID}.metainfo.xml
  DEPENDS ${words} ${KENO_SHARE_OUT}/${KENO_APP_ID}.metainfo.xml.in VERBATIM)

set(KENO_SHARE_FILES ${KENO_SHARE_OUT}/keno.6.gz ${KENO_SHARE_OUT}/${KENO_APP_ID}.desktop
  ${KENO_SHARE_OUT}/${KENO_APP_ID}.metainfo.xml)
add_custom_command(OUTPUT ${KENO_SHARE_OUT}/keno.6.gz
  COMMAND ${KENO_GZIP} -9nkf ${KENO_SHARE_OUT}/keno.6
  DEPENDS ${KENO_SHARE_OUT}/keno.6 VERBATIM)
foreach(size ${KENO_ICON_SIZES})
  set(png ${KENO_SHARE_OUT}/icons/${size}x${size}/${KENO_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KENO_SHARE_OUT}/icons/${size}x${size}
    COMMAND ${KENO_RSVG} -w ${size} -h ${size} -o ${png} ${KENO_ICON_SVG}
    DEPENDS ${KENO_ICON_SVG} VERBATIM)
  list(APPEND KENO_SHARE_FILES ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(keno_share ALL DEPENDS ${KENO_SHARE_FILES})

install(TARGETS keno RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# What the desktop opens: the browser's MP3 files and their list stay out.
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/ DESTINATION ${KENO_ASSETS_DIR}
  PATTERN "*.mp3" EXCLUDE PATTERN "sounds.json" EXCLUDE)
install(FILES ${KENO_SHARE_OUT}/${KENO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KENO_SHARE_OUT}/${KENO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KENO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${KENO_APP_ID}.svg)
install(FILES ${KENO_SHARE_OUT}/keno.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# `make package`: a .deb whose dependencies dpkg-shlibdeps reads off the
# program (SDL2 and its image, font and mixer libraries). The fonts travel in
# share/keno with their licence, so no font package is needed.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME keno)
set(CPACK_PACKAGE_VENDOR "Ugmarok Games")
set(CPACK_PACKAGE_CONTACT "Ugmarok Games <games@ugmarok-games.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Keno for pretend money, with an egg bonus")
set(CPACK_PACKAGE_DESCRIPTION "Mark 2 to 10 of the 80 spots, bet 1 to 10 coins and watch twenty
numbers drop into the ball tube; cracked eggs multiply a win. Pretend money
only, with a statistics book of your play and two themes.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.ugmarok-games.example/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# xz, as Debian's own packages: the program and the fonts pack tighter.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
