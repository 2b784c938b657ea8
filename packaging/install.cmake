# Installs the show as a Debian user expects, and describes its package.
#
# Two ways to install, not meant to be combined:
#   cmake --install build   into /usr/local; the files are listed in
#                           build/install_manifest.txt
#   cpack (in build/)       makes quorvane-show_VERSION_ARCH.deb, for /usr
include(GNUInstallDirs)

# Every install rule, here or in any file included after this one, belongs
# to this component. cpack installs the component by name, so its staging
# run writes build/install_manifest_show.txt and leaves the manifest of
# `cmake --install build` alone.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME show)

set(SHOW_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quorvane-show)
set(SHOW_SAMPLES_DIR ${SHOW_DATA_DIR}/samples)
set(SHOW_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorvane-show)

# Installs TEMPLATE (its name without ".in") into DESTINATION. Where the
# installed files end up is only known when installing (/usr/local for
# cmake --install, /usr in the package), so the file is written then, with
# @BIN_DIR@ and @SAMPLES_DIR@ replaced by absolute paths. GZIP compresses it
# the way Debian wants manual pages and changelogs.
function(install_text template destination)
  cmake_parse_arguments(arg "GZIP;WITH_PATHS" "" "" ${ARGN})
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  set(written ${CMAKE_BINARY_DIR}/installed/${name})
  set(code "")
  if(arg_WITH_PATHS)
    string(APPEND code "
      set(BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      set(SAMPLES_DIR \"\${CMAKE_INSTALL_PREFIX}/${SHOW_SAMPLES_DIR}\")
      configure_file(${template} ${written} @ONLY)")
  else()
    string(APPEND code "
      configure_file(${template} ${written} COPYONLY)")
  endif()
  if(arg_GZIP)
    string(APPEND code "
      execute_process(COMMAND gzip -9n --stdout ${written}
                      OUTPUT_FILE ${written}.gz COMMAND_ERROR_IS_FATAL ANY)")
    set(written ${written}.gz)
  endif()
  install(CODE "${code}")
  install(FILES ${written} DESTINATION ${destination})
endfunction()

# --- The program, its snapshot tool and its sample pictures ---
# quorvane-snapshot lets a user see their own pictures on the screens
# before a show.
install(TARGETS quorvane-show quorvane-snapshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/ DESTINATION ${SHOW_SAMPLES_DIR}
        FILES_MATCHING PATTERN "*.ico")

# --- Desktop entries and icons ---
# The entry starts the show in the samples folder, and names the program by
# its full path, so each installation's entry starts its own copy.
install_text(${CMAKE_SOURCE_DIR}/packaging/quorvane-show.desktop.in
             ${CMAKE_INSTALL_DATADIR}/applications WITH_PATHS)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/app-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME quorvane-show.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME quorvane-show.svg)

# --- Manual pages ---
foreach(page quorvane-show quorvane-snapshot)
  install_text(${CMAKE_SOURCE_DIR}/packaging/man/${page}.1.in ${CMAKE_INSTALL_MANDIR}/man1 WITH_PATHS GZIP)
endforeach()

# --- Documents Debian asks of every package ---
install_text(${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${SHOW_DOC_DIR})
install_text(${CMAKE_SOURCE_DIR}/packaging/debian/changelog ${SHOW_DOC_DIR} GZIP)

# --- The package ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane-show)
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_CONTACT "Quorvane show team <show@quorvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Self-running demonstration of machine condition monitoring")
# Debian wants the lines of a description no longer than 80 characters;
# cpack does not wrap them.
set(CPACK_PACKAGE_DESCRIPTION [[
A full-screen show of the Quorvane machine condition monitoring software,
for a kiosk or a salesperson's laptop. It shows six screens one after
another and ends by itself after about 17 seconds: a welcome screen, the
factory overview, the utility plant's machines, a compressor's machine
layout report with its vibration findings, that machine's vibration history
and the action logbook.

Every screen has a Pause button that keeps it up for another three seconds.
The show reads five picture files from its working directory; a sample set
is installed, and the desktop entry starts the show beside it.
quorvane-snapshot renders the six screens to PNG files without a display,
to preview pictures of your own.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};show;/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Packages beside the shared libraries that dpkg-shlibdeps finds: the show
# is drawn with the Liberation fonts.
set(SHOW_PACKAGE_DEPENDS fonts-liberation2)
# Packages that make the show better where they are available.
set(SHOW_PACKAGE_RECOMMENDS
  qt6-wayland  # Qt's Wayland plugin: the show runs natively in a Wayland session
)
list(JOIN SHOW_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
list(JOIN SHOW_PACKAGE_RECOMMENDS ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
# --- Kiosk launcher: packaging/kiosk/ ---------------------------------------
include(${CMAKE_SOURCE_DIR}/packaging/kiosk/kiosk.cmake)
# --- end of the kiosk launcher ----------------------------------------------

include(CPack)
