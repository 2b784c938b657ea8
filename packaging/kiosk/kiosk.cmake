# The kiosk launcher, its systemd user unit, its autostart entry and its
# manual page. Included from packaging/install.cmake before CPack is set up.
set(KIOSK_SOURCE ${CMAKE_SOURCE_DIR}/packaging/kiosk)

# The launcher's default folder is the installed samples folder, known only
# when installing. It is a program, so it is written here rather than by
# install_text.
install(CODE "
  set(SAMPLES_DIR \"\${CMAKE_INSTALL_PREFIX}/${SHOW_SAMPLES_DIR}\")
  configure_file(${KIOSK_SOURCE}/quorvane-show-kiosk.in ${CMAKE_BINARY_DIR}/installed/quorvane-show-kiosk @ONLY)")
install(PROGRAMS ${CMAKE_BINARY_DIR}/installed/quorvane-show-kiosk DESTINATION ${CMAKE_INSTALL_BINDIR})
install_text(${KIOSK_SOURCE}/quorvane-show-kiosk.1.in ${CMAKE_INSTALL_MANDIR}/man1 WITH_PATHS GZIP)
# Under lib/, not the multiarch library folder: systemd looks for user units
# in <prefix>/lib/systemd/user.
install_text(${KIOSK_SOURCE}/quorvane-show-kiosk.service.in lib/systemd/user WITH_PATHS)
# Desktops look for autostart entries under /etc/xdg only, whatever the
# prefix. An administrator turns the entry on for every user by editing it,
# so the package marks it a conffile: an upgrade keeps the edit.
install_text(${KIOSK_SOURCE}/quorvane-show-kiosk.desktop.in /etc/xdg/autostart WITH_PATHS)
list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${KIOSK_SOURCE}/conffiles)
