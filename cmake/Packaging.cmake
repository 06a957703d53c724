# Where the game installs, and the Debian package `make package` builds from that (CPack's DEB
# generator): the program in /usr/games, its content in /usr/share/sightrun, a desktop entry and
# the icon in the places desktops look. The install rules are in app/CMakeLists.txt; the folders
# below are relative to the install prefix, which is /usr in the package.

# The program finds its content at ../share/sightrun/content from its own folder
# (app/ContentFolder.cpp), so the two folders stay in step with that.
set(SIGHTRUN_INSTALL_BINDIR games)
set(SIGHTRUN_INSTALL_DATADIR share/sightrun)

# Installing (and so packaging) builds only what it installs, which scripts/package names, rather
# than every test program and benchmark of the release build first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(SIGHTRUN_PACKAGE_MAINTAINER "Sightrun developers <sightrun@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sightrun)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D runner: hold to run, let go to stop")
# The long description, a line each as the control file wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A tourist runs along a road while you hold the mouse button (or a finger) on the"
  "screen and stops when you let go. Spinning, slamming and rippling obstacles knock it"
  "out; past the finish line it reaches the level's landmark. Levels pay coins, and"
  "coins unlock characters in the shop.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# sightrun_<version>_<architecture>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SIGHTRUN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program links come from dpkg-shlibdeps; these it needs without linking them:
# the fonts, which the text is drawn with (found by path), and OpenGL, which SDL and libepoxy
# open at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
