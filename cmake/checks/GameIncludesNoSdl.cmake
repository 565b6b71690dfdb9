# Fails, naming each file and line, when SDL or Dear ImGui shows outside platform/
# and app/, which are the only code that meets them:
#  - a header there that names anything of SDL's ("SDL_", tests and tools included:
#    what `grep -rl SDL_ --include=*.h` outside those two folders must not find);
#  - a file there that includes SDL or Dear ImGui itself, or the platform's bridge to
#    SDL's events (platform/input/SdlEvent.h). The one exception is the sources of
#    the tests of a platform folder (tests/input/, tests/ui/, ...) and of the suite
#    itself (tests/*.cpp): they test the platform's layer over those libraries
#    against the libraries (virtual pads, SDL's queue, ImGui's font);
#  - a platform header that includes SDL or Dear ImGui, which would bring them to
#    whatever includes it; only the bridge itself does.
# Run as a test: cmake -DSOURCE_DIR=<repository> -P <this file>.
set(found "")
file(GLOB top_entries RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
file(GLOB platform_folders RELATIVE ${SOURCE_DIR}/platform ${SOURCE_DIR}/platform/*)
set(checked "")
foreach(entry IN LISTS top_entries)
  if(entry MATCHES "^(platform|app|\\..*|build.*)$" OR NOT IS_DIRECTORY ${SOURCE_DIR}/${entry})
    continue()
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/${entry}/*.h ${SOURCE_DIR}/${entry}/*.hpp ${SOURCE_DIR}/${entry}/*.cpp)
  list(APPEND checked ${files})
endforeach()

foreach(f IN LISTS checked)
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
  if(rel MATCHES "\\.h$")
    file(STRINGS ${f} lines REGEX "SDL_")
    foreach(line IN LISTS lines)
      string(APPEND found "\n  ${rel} names SDL: ${line}")
    endforeach()
  endif()
  set(tests_the_layer FALSE)
  if(rel MATCHES "^tests/[^/]+\\.cpp$")
    set(tests_the_layer TRUE)
  endif()
  foreach(pf_folder IN LISTS platform_folders)
    if(rel MATCHES "^tests/${pf_folder}/.*\\.cpp$")
      set(tests_the_layer TRUE)
    endif()
  endforeach()
  if(NOT tests_the_layer)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|imgui|platform/input/SdlEvent\\.h)")
    foreach(line IN LISTS lines)
      string(APPEND found "\n  ${rel} includes: ${line}")
    endforeach()
  endif()
endforeach()

file(GLOB_RECURSE platform_headers ${SOURCE_DIR}/platform/*.h)
foreach(f IN LISTS platform_headers)
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
  if(rel STREQUAL "platform/input/SdlEvent.h")
    continue()
  endif()
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|imgui)")
  foreach(line IN LISTS lines)
    string(APPEND found "\n  ${rel} brings along: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "SDL or Dear ImGui outside platform/ and app/:${found}")
endif()
message(STATUS "nothing outside platform/ and app/ names SDL in a header or includes SDL or Dear ImGui, nor does a platform header")
