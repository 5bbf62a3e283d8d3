# Installs the game as a desktop application (binaries, assets, launcher, icons, AppStream metadata,
# manual pages) and packages it for Debian through CPack (`cpack -G DEB` in the build folder).
#
# The folders are fixed: an installed game looks for its assets at ../share/rummy-table/assets
# from its own bin/ folder, so bin and share may not be moved apart.

# The sizes of the generated desktop icon (AppIcon/<size>.png), as the icon theme names them.
set(RUMMY_ICON_SIZES 16 24 32 48 64 128 256 512)

install(TARGETS rummy-table rummy-sim RUNTIME DESTINATION bin)
install(DIRECTORY ${RUMMY_ASSETS_DIR}/ DESTINATION share/rummy-table/assets)

set(generated ${CMAKE_BINARY_DIR}/install)
configure_file(${CMAKE_SOURCE_DIR}/apps/rummy-table/rummy-table.desktop.in
               ${generated}/${RUMMY_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/apps/rummy-table/rummy-table.metainfo.xml.in
               ${generated}/${RUMMY_APP_ID}.metainfo.xml @ONLY)
foreach(page rummy-table rummy-sim)
    configure_file(${CMAKE_SOURCE_DIR}/apps/${page}/${page}.6.in ${generated}/${page}.6 @ONLY)
    install(FILES ${generated}/${page}.6 DESTINATION share/man/man6)
endforeach()
install(FILES ${generated}/${RUMMY_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${generated}/${RUMMY_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS RUMMY_ICON_SIZES)
    install(FILES ${RUMMY_ASSETS_DIR}/AppIcon/${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${RUMMY_APP_ID}.png)
endforeach()
install(FILES ${RUMMY_ASSETS_DIR}/AppIcon/Scalable.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${RUMMY_APP_ID}.svg)

# The Debian package. Its dependencies come from the installed binaries (dpkg-shlibdeps), so they
# name exactly the libraries the game loads: the SDL2 libraries and SQLite, never the build's
# cairo, GoogleTest, Google Benchmark or liblzf. Build it from a Release build without
# sanitizers (scripts/package does).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rummy-table)
set(CPACK_PACKAGE_VENDOR "The Rummy Table developers")
set(CPACK_PACKAGE_CONTACT "The Rummy Table developers <${RUMMY_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rummy card game against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player rummy card game with six game modes and computer opponents at four strengths.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RUMMY_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
