# The Debian package (make deb): cpack -G DEB in the build folder writes
# xingheng_VERSION_ARCH.deb of what `cmake --install` installs, under /usr.
# dpkg-shlibdeps names the Debian packages of the shared libraries the two
# programs link (Qt 6, SQLite, the Swiss Ephemeris, ICU, libpng); the rest
# are what the programs read at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME xingheng)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "XingHeng developers <xingheng@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "astrology charts: natal, transits, returns, lunations")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "XingHeng (星衡占星程式) draws and lists astrological charts with a Traditional
Chinese interface: natal charts to the minute of arc, houses and aspects,
transits, progressions, solar arcs, returns, two people's charts and the
table of lunations. xingheng-cli prints the same listings on the command
line, also as JSON, and draws the wheel into PNG, SVG and PDF files.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/xingheng/xingheng)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Swiss Ephemeris files of 1800-2400 (/usr/share/libswe/ephe) and a font
# with the Chinese characters of the windows and the drawn wheel.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "swe-basic-data, fonts-arphic-uming | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
include(CPack)

# The package's copyright file and its changelog, as Debian keeps them.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION share/doc/xingheng)
set(changelog_gz ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
                   COMMAND ${XH_GZIP} -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > ${changelog_gz}
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
add_custom_target(package_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION share/doc/xingheng)
