# The version both executables print for --version: the project's version, and the
# git commit when built from a checkout. The commit is read at every build (the
# header changes only with it), so a build after a new commit never shows an old one.
set(CUBECLAW_VERSION_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_target(cc_build_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUT=${CUBECLAW_VERSION_DIR}/BuildVersion.h
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${CUBECLAW_VERSION_DIR}/BuildVersion.h
  VERBATIM)
foreach(target cubeclaw cubeclaw-world cubeclaw-server)
  if(NOT TARGET ${target})
    continue()  # the browser build has no world tool
  endif()
  add_dependencies(${target} cc_build_version)
  target_include_directories(${target} PRIVATE ${CUBECLAW_VERSION_DIR})
endforeach()
