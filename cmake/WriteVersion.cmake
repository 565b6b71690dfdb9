# Run at build time by the cc_build_version target: writes BuildVersion.h with the
# project's version and, in a git checkout, the commit it was built from. The file
# is rewritten only when its text changes, so an unchanged commit rebuilds nothing.
#   cmake -DSOURCE_DIR=... -DOUT=... -DVERSION=... -P WriteVersion.cmake
set(text "${VERSION}")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE rc ERROR_QUIET)
  if(rc EQUAL 0 AND commit)
    set(text "${VERSION} (git ${commit})")
  endif()
endif()
file(CONFIGURE OUTPUT ${OUT} CONTENT
"// Written by cmake/WriteVersion.cmake at build time; do not edit.
#pragma once
#define CUBECLAW_VERSION_TEXT \"@text@\"
" @ONLY)
