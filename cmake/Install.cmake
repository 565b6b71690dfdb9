# Installing the game the Linux way (cmake --install, or the Debian package CPack
# makes): the executables, their resources, a desktop entry with its icons, AppStream
# metadata and man pages, in the folders GNUInstallDirs names.
#
# The executables find their resources beside themselves (assets/ in a build folder),
# then in ../share/cubeclaw (an install, wherever it was moved), then through
# $CUBECLAW_ASSETS; no path of this source tree is compiled into them.
include(GNUInstallDirs)

# The version's release date, for the metadata and the package's changelog: bump it
# with the project version.
set(CUBECLAW_RELEASE_DATE 2026-12-25)
set(CUBECLAW_RELEASE_DATE_RFC "Fri, 25 Dec 2026 12:00:00 +0000")
set(CUBECLAW_APP_ID org.example.cubeclaw)
set(CUBECLAW_MAINTAINER "Cubeclaw maintainers <maintainers@cubeclaw.example.org>"
    CACHE STRING "The Maintainer line of the Debian package")

# The build folder's executables find the source tree's assets beside them, as an
# installed one finds its own.
if(NOT CMAKE_BINARY_DIR STREQUAL CMAKE_SOURCE_DIR)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
endif()

set(cc_pack_dir ${CMAKE_BINARY_DIR}/packaging)

# The icon, painted at build time by the code that paints the menu pictures.
add_executable(cubeclaw-icon tools/cubeclaw-icon/main.cpp)
target_link_libraries(cubeclaw-icon PRIVATE cc_app)
set(cc_icon_sizes 32 64 128 256)
set(cc_icons)
foreach(size IN LISTS cc_icon_sizes)
  list(APPEND cc_icons ${cc_pack_dir}/icons/cubeclaw-${size}.png)
endforeach()
add_custom_command(OUTPUT ${cc_icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${cc_pack_dir}/icons
  COMMAND cubeclaw-icon ${cc_pack_dir}/icons
  DEPENDS cubeclaw-icon
  COMMENT "Painting the application icon"
  VERBATIM)

# Man pages and the changelog, with the version filled in and compressed as Debian
# wants them (gzip -n: no name or time inside, so the same input gives the same file).
set(cc_docs)
foreach(page cubeclaw.6 cubeclaw-world.1)
  configure_file(packaging/${page} ${cc_pack_dir}/man/${page} @ONLY)
  list(APPEND cc_docs ${cc_pack_dir}/man/${page}.gz)
endforeach()
configure_file(packaging/changelog.in ${cc_pack_dir}/doc/changelog @ONLY)
list(APPEND cc_docs ${cc_pack_dir}/doc/changelog.gz)
foreach(doc IN LISTS cc_docs)
  string(REGEX REPLACE "\\.gz$" "" plain ${doc})
  add_custom_command(OUTPUT ${doc}
    COMMAND gzip -9nkf ${plain}
    DEPENDS ${plain}
    VERBATIM)
endforeach()
add_custom_target(cc_install_files ALL DEPENDS ${cc_icons} ${cc_docs})

configure_file(packaging/${CUBECLAW_APP_ID}.metainfo.xml ${cc_pack_dir}/${CUBECLAW_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/copyright ${cc_pack_dir}/doc/copyright @ONLY)

install(TARGETS cubeclaw cubeclaw-world RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/cubeclaw)
install(FILES packaging/${CUBECLAW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${cc_pack_dir}/${CUBECLAW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS cc_icon_sizes)
  install(FILES ${cc_pack_dir}/icons/cubeclaw-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME cubeclaw.png)
endforeach()
install(FILES ${cc_pack_dir}/man/cubeclaw.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${cc_pack_dir}/man/cubeclaw-world.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${cc_pack_dir}/doc/copyright ${cc_pack_dir}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: `cpack -G DEB` in a Release build folder (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cubeclaw)
set(CPACK_PACKAGE_VENDOR "The Cubeclaw maintainers")
set(CPACK_PACKAGE_CONTACT "${CUBECLAW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person block-world survival game")
set(CPACK_PACKAGE_DESCRIPTION "Wake as a clawed creature in a world of cubic cells. Six strikes of your
claws break any block into an item; gather them into a 36-slot inventory,
place stone where you aim, and fight the land's hopping creatures and the
boss in its old shrine. Plays with keyboard and mouse, a game controller or
a touch screen, and keeps three save slots.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CUBECLAW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# epoxy opens the GL library itself at run time, so no link line shows it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/DebianGamesDir.cmake)
include(CPack)
