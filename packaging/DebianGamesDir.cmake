# Run by CPack between installing into its staging folder and building the Debian
# package: Debian keeps the executables of a package in section games in
# /usr/games, so they move there from /usr/bin. They still find their resources in
# ../share/cubeclaw, and /usr/games is on every Debian user's PATH, so the desktop
# entry's Exec=cubeclaw still starts the game.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB exes ${usr}/bin/*)
if(NOT exes)
  message(FATAL_ERROR "no executables in ${usr}/bin to move to ${usr}/games")
endif()
file(MAKE_DIRECTORY ${usr}/games)
foreach(exe IN LISTS exes)
  get_filename_component(name ${exe} NAME)
  file(RENAME ${exe} ${usr}/games/${name})
endforeach()
file(REMOVE_RECURSE ${usr}/bin)
