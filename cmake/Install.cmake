# make install: the program in games/, its pictures under share/vornel, the menu entry, the
# icon in the hicolor theme, the metainfo a software centre reads (the three named after
# the application id), the manual page, and the copyright and changelog under share/doc,
# under CMAKE_INSTALL_PREFIX (and DESTDIR).
set(VORNEL_APP_ID example.vornel.Vornel)
set(VORNEL_DEVELOPER_ID example.vornel)
set(VORNEL_HOMEPAGE https://vornel.example)
set(VORNEL_SCREENSHOTS https://vornel.example/screenshots)
# No licence has been granted for the game: all rights are the developers'. Software
# centres read this SPDX form, the package's copyright file says it in words.
set(VORNEL_LICENSE LicenseRef-proprietary)
# The release's day, as the metainfo and as Debian's changelog write it.
set(VORNEL_RELEASE_DATE 2026-12-23)
set(VORNEL_RELEASE_DATE_RFC2822 "Wed, 23 Dec 2026 12:00:00 +0000")
set(VORNEL_MAINTAINER "The Vornel developers <developers@vornel.example>")
set(VORNEL_DESKTOP ${CMAKE_BINARY_DIR}/desktop)
configure_file(${CMAKE_SOURCE_DIR}/desktop/vornel.metainfo.xml.in ${VORNEL_DESKTOP}/${VORNEL_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/vornel.desktop.in ${VORNEL_DESKTOP}/${VORNEL_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/desktop/copyright.in ${VORNEL_DESKTOP}/copyright @ONLY)

install(TARGETS vornel RUNTIME DESTINATION ${VORNEL_PROGRAM_DIR})
foreach(file IN LISTS VORNEL_ASSET_FILES)
  get_filename_component(folder ${file} DIRECTORY)
  install(FILES ${VORNEL_ASSET_SOURCE}/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/vornel/${folder})
endforeach()
install(FILES ${VORNEL_DESKTOP}/${VORNEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VORNEL_DESKTOP}/${VORNEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VORNEL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${VORNEL_APP_ID}.svg)
foreach(size IN LISTS VORNEL_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/vornel.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VORNEL_APP_ID}.png)
endforeach()

find_program(VORNEL_GZIP gzip REQUIRED)
# Compressed without a name or time stamp, so the same sources give the same files.
function(vornel_gzip source target)
  add_custom_command(OUTPUT ${source}.gz
    COMMAND ${VORNEL_GZIP} -9nkf ${source}
    DEPENDS ${source} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${source}.gz)
endfunction()

configure_file(${CMAKE_SOURCE_DIR}/desktop/vornel.6 ${VORNEL_DESKTOP}/vornel.6 @ONLY)
vornel_gzip(${VORNEL_DESKTOP}/vornel.6 vornel_manual)
install(FILES ${VORNEL_DESKTOP}/vornel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The changelog of a package of our own making, in Debian's form, from the release above.
configure_file(${CMAKE_SOURCE_DIR}/desktop/changelog.in ${VORNEL_DESKTOP}/changelog @ONLY)
vornel_gzip(${VORNEL_DESKTOP}/changelog vornel_changelog)
install(FILES ${VORNEL_DESKTOP}/changelog.gz ${VORNEL_DESKTOP}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
