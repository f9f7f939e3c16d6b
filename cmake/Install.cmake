# What `cmake --install` puts where, and the Debian package CPack makes of it (`cpack -G DEB` in build/).
# Only the game is installed: its program, its data, and what a desktop needs to offer it (a menu entry,
# an icon, AppStream metadata). Tests and benchmarks stay in the build folder.
include(GNUInstallDirs)

install(TARGETS offroad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for its data in <bindir>/../share/offroad (platform/core/DataFolder).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/offroad)
# The pictures the build painted (CMakeLists.txt, OFFROAD_SHIPPED_PICTURES), read before the player's cache.
install(DIRECTORY ${OFFROAD_SHIPPED_PICTURES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/offroad/pictures)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/offroad.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/offroad.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/offroad.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME offroad)
set(CPACK_PACKAGE_VENDOR "The Offroad developers")
set(CPACK_PACKAGE_CONTACT "The Offroad developers <offroad@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level-based off-road driving game")
set(CPACK_PACKAGE_DESCRIPTION "Drive five vehicles through levels of hills, water, stones, animals and \
collapsing bridges, against the clock or against opponents. Cash earned in the levels buys vehicles in the store.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links to, as dpkg-shlibdeps finds them (SDL2, OpenAL, Bullet, SQLite...), plus the
# font the UI draws its text with, OpenGL's own library (SDL and libepoxy load libGL.so.1 at run time, so
# dpkg-shlibdeps cannot see it; without it a fresh system cannot open the window) and the OpenGL drivers for
# machines without a GPU driver of their own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libgl1-mesa-dri")
include(CPack)
