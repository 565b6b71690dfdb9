# Fails, naming each file and line, when code outside platform/ and app/ includes SDL
# or Dear ImGui itself: the game reaches those only through the platform's own
# types and widgets. Run as a test: cmake -DSOURCE_DIR=<repository> -P <this file>.
set(game_folders core world items combat control flow sound ads art scenes)
set(found "")
foreach(folder IN LISTS game_folders)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|imgui)")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      string(APPEND found "\n  ${rel}: ${line}")
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "game code includes SDL or Dear ImGui:${found}")
endif()
message(STATUS "no game code includes SDL or Dear ImGui")
