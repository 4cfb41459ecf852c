# make install: the program, its pictures under share/vornel, the menu entry, the icon in
# the hicolor theme, the manual page and the AppStream description, under
# CMAKE_INSTALL_PREFIX (and DESTDIR).
set(VORNEL_APP_ID example.vornel.Vornel)
set(VORNEL_HOMEPAGE https://vornel.example)
set(VORNEL_SCREENSHOTS https://vornel.example/screenshots)
configure_file(${CMAKE_SOURCE_DIR}/desktop/vornel.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${VORNEL_APP_ID}.metainfo.xml @ONLY)

install(TARGETS vornel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(file IN LISTS VORNEL_ASSET_FILES)
  get_filename_component(folder ${file} DIRECTORY)
  install(FILES ${VORNEL_ASSET_SOURCE}/${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/vornel/${folder})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/desktop/vornel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${VORNEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VORNEL_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS VORNEL_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/vornel.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/desktop/vornel.6 ${CMAKE_BINARY_DIR}/desktop/vornel.6 @ONLY)
find_program(VORNEL_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/desktop/vornel.6.gz
  COMMAND ${VORNEL_GZIP} -9nkf ${CMAKE_BINARY_DIR}/desktop/vornel.6
  DEPENDS ${CMAKE_BINARY_DIR}/desktop/vornel.6 VERBATIM)
add_custom_target(vornel_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/desktop/vornel.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/desktop/vornel.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
