# `cpack -G DEB` in the build folder: a Debian package that installs into /usr, with the udev rule
# in /usr/lib/udev/rules.d, the menu entry, the icon, the skins and the language files.
set(CPACK_PACKAGE_NAME quellix)
set(CPACK_PACKAGE_VENDOR quellix)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "configuration program of a wireless gaming mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "Sets the buttons, macros, DPI stages, polling rate, lighting, power and sensor options of the wireless gaming mouse, by cable, 2.4 GHz receiver or Bluetooth LE, and keeps five profiles of them.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quellix.example")
# The install runs with the prefix /usr under a staging DESTDIR, so the rule finds its folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "quellix developers <dev@quellix.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the program links (Qt 6, libudev) come from dpkg-shlibdeps, and with libqt6gui6
# its xcb platform plugin; the fonts the texts are drawn in are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
