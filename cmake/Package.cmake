# make package: a Debian package of the install above, under /usr. Its run-time
# dependencies come from the libraries the program links (dpkg-shlibdeps) plus the font it
# draws every text with; it has no maintainer scripts and no configuration files, so
# removing it removes everything it brought (the player's data folder is the player's).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vornel developers")
set(CPACK_PACKAGE_CONTACT ${VORNEL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block-placement puzzle: clear full rows and columns")
# Lines of at most 79 characters, as Debian's tools read a description (dpkg indents each).
set(CPACK_PACKAGE_DESCRIPTION
  "Drag the three pieces of the tray onto the 10 x 10 board; every row and\n\
column you fill clears with a burst. The game ends when no piece left fits.\n\
Your game is saved whenever you leave and resumes where you stopped. Plays\n\
with mouse, touch, keyboard and gamepad, in any window size or full screen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VORNEL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libdecor-0-plugin-1-cairo")
# Opening the menu's outside links goes through the desktop's URL handler.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
