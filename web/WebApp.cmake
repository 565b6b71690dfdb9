# The game as a page: cubeclaw.html (from web/shell.html), cubeclaw.js, cubeclaw.wasm
# and cubeclaw.data (the assets, and any automation scripts given in
# CUBECLAW_WEB_SCRIPTS, preloaded into the page's file system).
add_executable(cubeclaw app/main.cpp)
target_link_libraries(cubeclaw PRIVATE cc_app)
set_target_properties(cubeclaw PROPERTIES SUFFIX ".html")
set(web_preload --preload-file "${CMAKE_SOURCE_DIR}/assets@/assets")
if(CUBECLAW_WEB_SCRIPTS)
  list(APPEND web_preload --preload-file "${CUBECLAW_WEB_SCRIPTS}@/scripts")
endif()
target_link_options(cubeclaw PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMINIFY_HTML=0 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,ccall]
  # emscripten's socket emulation (pulled in by the C library) calls htons and ntohs
  # from JavaScript, which keeps them only when exported; the page calls
  # cubeclaw_page_hidden when it is hidden or left (app/GameLifecycle.h), and the
  # page's tests ask the game where its widgets are (app/WebProbe_Web.cpp).
  -sEXPORTED_FUNCTIONS=[_main,_htons,_ntohs,_cubeclaw_page_hidden,_cubeclaw_probe]
  --shell-file "${CMAKE_SOURCE_DIR}/web/shell.html"
  --pre-js "${CMAKE_SOURCE_DIR}/web/data-folder.js"
  ${web_preload})
set_property(TARGET cubeclaw APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/data-folder.js")
# The assets are preloaded at /assets, the first place the game looks in the page.
set_target_properties(cubeclaw PROPERTIES OUTPUT_NAME index RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
# The page's icons (its manifest's, for a home screen), painted at build time by the
# desktop's icon tool, built here to run under node (the plain one: the emulator
# emscripten names passes an option today's node refuses).
find_program(CC_NODE node REQUIRED)
add_executable(cubeclaw-icon tools/cubeclaw-icon/main.cpp)
target_link_libraries(cubeclaw-icon PRIVATE cc_app)
target_link_options(cubeclaw-icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
  # node's own fetch cannot read a file path; compile the module in place instead.
  -sWASM_ASYNC_COMPILATION=0)
add_dependencies(cubeclaw cubeclaw-icon)
add_custom_command(TARGET cubeclaw POST_BUILD
  COMMAND ${CC_NODE} $<TARGET_FILE:cubeclaw-icon> ${CMAKE_BINARY_DIR}/site 192 512
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_BINARY_DIR}/site/
  VERBATIM)
