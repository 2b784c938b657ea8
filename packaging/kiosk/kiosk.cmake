# The kiosk launcher, its systemd user unit, its autostart entry and its
# manual page. Included from packaging/install.cmake before CPack is set up.
# They form the install component "kiosk", which the kiosk test installs
# alone (the package holds every component).
set(KIOSK_SOURCE ${CMAKE_SOURCE_DIR}/packaging/kiosk)
set(KIOSK_BUILD ${CMAKE_BINARY_DIR}/kiosk)

# Absolute paths (the program, the samples folder) are only known when
# installing, as for the show's desktop entry, so the files are written then.
install(CODE "
  set(BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(SAMPLES_DIR \"\${CMAKE_INSTALL_PREFIX}/${SHOW_DATA_DIR}/pictures\")
  foreach(file quorvane-show-kiosk quorvane-show-kiosk.service quorvane-show-kiosk.desktop)
    configure_file(${KIOSK_SOURCE}/\${file}.in ${KIOSK_BUILD}/\${file} @ONLY)
  endforeach()
  execute_process(COMMAND gzip -9n -c ${KIOSK_SOURCE}/quorvane-show-kiosk.1
                  OUTPUT_FILE ${KIOSK_BUILD}/quorvane-show-kiosk.1.gz COMMAND_ERROR_IS_FATAL ANY)
" COMPONENT kiosk)
install(PROGRAMS ${KIOSK_BUILD}/quorvane-show-kiosk DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT kiosk)
# Under lib/, not the multiarch library folder: systemd looks for user units
# in <prefix>/lib/systemd/user.
install(FILES ${KIOSK_BUILD}/quorvane-show-kiosk.service DESTINATION lib/systemd/user COMPONENT kiosk)
# Desktops look for autostart entries under /etc/xdg only, whatever the prefix.
install(FILES ${KIOSK_BUILD}/quorvane-show-kiosk.desktop DESTINATION /etc/xdg/autostart COMPONENT kiosk)
install(FILES ${KIOSK_BUILD}/quorvane-show-kiosk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT kiosk)
# The autostart entry is meant to be edited by an administrator (to turn it on
# for every user): an upgrade must keep those edits.
list(APPEND CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${KIOSK_SOURCE}/conffiles)
