# Installs the show as a Debian user expects, and describes its package.
include(GNUInstallDirs)

set(SHOW_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quorvane-show)

install(TARGETS quorvane-show RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/ DESTINATION ${SHOW_DATA_DIR}/samples
        FILES_MATCHING PATTERN "*.ico")
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/app-32.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME quorvane-show.png)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/app-16.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/16x16/apps RENAME quorvane-show.png)

# The desktop entry starts the show in its samples folder. That folder's
# absolute path is only known when installing (a package installs under a
# prefix of its own), so the entry is written then.
install(CODE "
  set(SAMPLES_DIR \"\${CMAKE_INSTALL_PREFIX}/${SHOW_DATA_DIR}/samples\")
  configure_file(${CMAKE_SOURCE_DIR}/packaging/quorvane-show.desktop.in
                 ${CMAKE_BINARY_DIR}/quorvane-show.desktop @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/quorvane-show.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane-show)
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_CONTACT "Quorvane show team <show@quorvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Self-running demonstration of machine condition monitoring")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The fonts are not a library dependency, but the show is drawn with them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
include(CPack)
