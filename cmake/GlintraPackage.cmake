# What makes the install a Debian package: the manual pages, the copyright
# and changelog files Debian asks for, and CPack's settings for the .deb
# (scripts/package.sh builds it: cpack -G DEB in a Release build for /usr).
include(GNUInstallDirs)

# Manual pages and the Debian changelog go in compressed the way Debian
# wants them: gzip -9, without the file's name and time, so the same text
# always gives the same bytes.
find_program(GLINTRA_GZIP gzip REQUIRED)
set(glintraCompressed)
function(glintra_gzip input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GLINTRA_GZIP} -9n -c ${input} > ${output}
    DEPENDS ${input}
    COMMENT "Compressing ${output}")
  set(glintraCompressed ${glintraCompressed} ${output} PARENT_SCOPE)
endfunction()
set(manDir ${CMAKE_BINARY_DIR}/man)
file(MAKE_DIRECTORY ${manDir})
foreach(page pallima-glintra.1 glintra.1)
  # The page names the release's version in its title line.
  configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page}.in ${manDir}/${page} @ONLY)
  glintra_gzip(${manDir}/${page} ${manDir}/${page}.gz)
  install(FILES ${manDir}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
glintra_gzip(${CMAKE_SOURCE_DIR}/packaging/debian/changelog ${manDir}/changelog.Debian.gz)
add_custom_target(glintra_compressed_docs ALL DEPENDS ${glintraCompressed})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${manDir}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pallima-glintra)
# What lintian says of the package that is so by design, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pallima-glintra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pallima-glintra)
set(CPACK_PACKAGE_VENDOR "Pallima Glintra developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Pallima Glintra developers <packages@pallimaglintra.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://pallimaglintra.example")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer of animated text banners for web pages")
set(CPACK_PACKAGE_DESCRIPTION
"Pallima Glintra designs animated text banners: lines of text that move in,
rest and move out over colours, gradients and pictures, with links, in a
desktop program with a step-by-step wizard and a live preview. It writes the
HTML that puts a banner on a web page, together with a small script player
that plays the show in today's browsers, and exports the show as an animated
GIF or WebP picture, an MP4 or WebM film (with ffmpeg) or an HTML5 ad package.

The package also carries glintra, a command-line tool that makes, converts
and exports banner designs (.pgt files) without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The Debian revision of the package of this release: 1.5.0-1 is the first.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# dpkg-shlibdeps finds the libraries the programs need and the packages
# they come from; the program's own libraries (in its folder, found through
# the RUNPATH $ORIGIN) come with this package: it finds them in the app
# folder of the build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${GLINTRA_APP_DIR})
# A browser shows the pages and the help, ffmpeg makes the films, and
# qt6-wayland lets the window open on Wayland without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "chromium | firefox-esr | x-www-browser, ffmpeg, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
