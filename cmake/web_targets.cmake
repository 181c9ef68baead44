# The WebAssembly build's programs (see cmake/web_setup.cmake).

# doctor-game for node: the same commands as the desktop's, on the machine's own files.
target_link_options(doctor-game PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
                    -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1
                    --pre-js ${CMAKE_SOURCE_DIR}/app/web/node_env.js)
set_target_properties(doctor-game PROPERTIES SUFFIX ".js")

# The page's code: index.html, index.js and index.wasm in DG_WEB_OUT, which scripts/web/page.py turns
# into the page (the data bundles, icons, manifest, service worker, hashed names, compressed copies). It
# runs the desktop window's frame step (dg_window) from the browser's frame callback.
set(DG_WEB_OUT ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the page's code is written")
if(NOT TARGET dg_window)
  message(FATAL_ERROR "the page needs the window front end (DG_WITH_SDL=ON)")
endif()
file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/*.cpp)
add_executable(doctor-game-web ${web_srcs})
target_compile_options(doctor-game-web PRIVATE ${DG_WARNINGS})
target_link_libraries(doctor-game-web PRIVATE dg_window)
set(web_exports "_main,_dg_web_back,_dg_web_visibility,_dg_web_inspect")
# SDL's sound needs these two JavaScript helpers; their names start with '$', which the build files would
# mangle, so emcc reads the list from a file.
file(WRITE ${CMAKE_BINARY_DIR}/web-js-helpers.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(doctor-game-web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sENVIRONMENT=web -lidbfs.js -sEXPORTED_RUNTIME_METHODS=[cwrap]
  -sFORCE_FILESYSTEM=1 "-sEXPORTED_FUNCTIONS=[${web_exports}]"
  # The renderer asks for what it uses; enabling every WebGL extension up front slows the first frame.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-js-helpers.json
  --shell-file ${CMAKE_SOURCE_DIR}/app/web/shell.html
  --pre-js ${CMAKE_SOURCE_DIR}/app/web/page.js)
set_target_properties(doctor-game-web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${DG_WEB_OUT}
                      LINK_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/shell.html;${CMAKE_SOURCE_DIR}/app/web/page.js")
