# The WebAssembly build (emcmake cmake ... -DDG_WEB_PREFIX=<the libraries' prefix>; scripts/web.sh runs it).
# It builds the same layers as the desktop, the headless doctor-game for node, and the page.
#
# The libraries come from DG_WEB_PREFIX (built by scripts/web/libs.sh) and are linked by their file path:
# a -l flag for an SDL library would make emcc pick its own port of it, which it tries to download.
set(DG_WEB_PREFIX "" CACHE PATH "Prefix of the WebAssembly builds of SDL2, SDL2_image, SDL2_ttf, SDL2_mixer and freetype")
if(NOT DG_WEB_PREFIX OR NOT EXISTS "${DG_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "DG_WEB_PREFIX must name the web libraries' prefix (bash scripts/web.sh builds them)")
endif()

# The JSON reader is header-only: take the host's headers alone, not the host's include folder.
find_path(DG_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH)
if(NOT DG_JSON_INCLUDE)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian package nlohmann-json3-dev)")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
file(CREATE_LINK ${DG_JSON_INCLUDE}/nlohmann ${CMAKE_BINARY_DIR}/json-include/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/json-include)

# Their headers come before emcc's own SDL headers (of an older SDL) only as plain include folders.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)

# The libraries as imported targets of the names the desktop build finds them by. A find_package of one
# of them reads a config file that only says it is there.
function(dg_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${DG_WEB_PREFIX}/lib/${file}
                        INTERFACE_INCLUDE_DIRECTORIES "${DG_WEB_PREFIX}/include/SDL2;${DG_WEB_PREFIX}/include")
  string(REGEX REPLACE "::.*" "" pkg ${target})
  file(WRITE ${CMAKE_BINARY_DIR}/web-packages/${pkg}/${pkg}Config.cmake "# imported by cmake/web_setup.cmake\n")
  set(${pkg}_DIR ${CMAKE_BINARY_DIR}/web-packages/${pkg} CACHE PATH "" FORCE)
endfunction()
dg_web_library(SDL2::SDL2 libSDL2.a)
dg_web_library(freetype::freetype libfreetype.a)
dg_web_library(SDL2_image::SDL2_image libSDL2_image.a)
dg_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a)
dg_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a)
set_target_properties(SDL2_image::SDL2_image PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "freetype::freetype;SDL2::SDL2")
set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES INTERFACE_LINK_LIBRARIES SDL2::SDL2)

# The game reports problems by throwing (scene data, configs, scripts). The code is optimised across
# its files at the link and carries no run-time type information (the game asks for none): smaller, and
# the page's code is most of what a phone fetches.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine -flto
                    $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>)
add_link_options(-fwasm-exceptions -flto)
