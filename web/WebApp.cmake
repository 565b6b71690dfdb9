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
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain]
  # emscripten's socket emulation (pulled in by the C library) calls htons and ntohs
  # from JavaScript, which keeps them only when exported; the page calls
  # cubeclaw_page_hidden when it is hidden or left.
  -sEXPORTED_FUNCTIONS=[_main,_htons,_ntohs,_cubeclaw_page_hidden]
  --shell-file "${CMAKE_SOURCE_DIR}/web/shell.html"
  --pre-js "${CMAKE_SOURCE_DIR}/web/data-folder.js"
  ${web_preload})
set_property(TARGET cubeclaw APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/data-folder.js")
# The assets are preloaded at /assets, the first place the game looks in the page.
set_target_properties(cubeclaw PROPERTIES OUTPUT_NAME index RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
