# The web build's libraries, from the cache scripts/lib/web-deps.sh fills (one folder
# each, passed in by scripts/web.sh), under the same target names the desktop build
# finds with pkg-config, so every cc_library line serves both builds.
foreach(lib SDL2 BULLET IMGUI ZLIB SQLITE3 ALEXT GLM STB)
  if(NOT CUBECLAW_WEB_${lib} OR NOT EXISTS "${CUBECLAW_WEB_${lib}}")
    message(FATAL_ERROR "web build: CUBECLAW_WEB_${lib} must name a built library folder (scripts/web.sh sets it)")
  endif()
endforeach()

function(cc_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}" INTERFACE_LINK_OPTIONS "${ARG_OPTIONS}")
endfunction()

cc_web_library(PkgConfig::SDL2 INCLUDES ${CUBECLAW_WEB_SDL2}/include/SDL2
  LIBS ${CUBECLAW_WEB_SDL2}/lib/libSDL2.a OPTIONS -sUSE_SDL=0)
# GL is WebGL 2 itself; web/include holds the one header the renderer includes for it.
cc_web_library(PkgConfig::EPOXY INCLUDES ${CMAKE_SOURCE_DIR}/web/include
  OPTIONS -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1)
cc_web_library(PkgConfig::BULLET INCLUDES ${CUBECLAW_WEB_BULLET}/include/bullet
  LIBS "${CUBECLAW_WEB_BULLET}/lib/libBulletDynamics.a;${CUBECLAW_WEB_BULLET}/lib/libBulletCollision.a;${CUBECLAW_WEB_BULLET}/lib/libLinearMath.a")
# OpenAL is emscripten's own, over Web Audio; the extension header is OpenAL Soft's.
cc_web_library(PkgConfig::OPENAL INCLUDES ${CUBECLAW_WEB_ALEXT}/include OPTIONS -lopenal)
cc_web_library(ZLIB::ZLIB INCLUDES ${CUBECLAW_WEB_ZLIB}/include LIBS ${CUBECLAW_WEB_ZLIB}/lib/libz.a)
cc_web_library(SQLite::SQLite3 INCLUDES ${CUBECLAW_WEB_SQLITE3}/include LIBS ${CUBECLAW_WEB_SQLITE3}/lib/libsqlite3.a)
# ImGui's archive holds its SDL2 and OpenGL ES 3 backends already.
cc_web_library(cc_imgui INCLUDES "${CUBECLAW_WEB_IMGUI}/include/imgui;${CUBECLAW_WEB_IMGUI}/include/imgui/backends"
  LIBS ${CUBECLAW_WEB_IMGUI}/lib/libimgui.a)
set(IMGUI_LIBRARY cc_imgui)
set(IMGUI_INCLUDE_DIR ${CUBECLAW_WEB_IMGUI}/include/imgui)
set(IMGUI_BACKEND_SOURCES "")
set(STB_INCLUDE_DIR ${CUBECLAW_WEB_STB}/include)
set(GLM_INCLUDE_DIR ${CUBECLAW_WEB_GLM}/include)
# Stand-ins for what emscripten's C++ library lacks, ahead of its own headers.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)
