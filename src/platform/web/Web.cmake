# The browser build (emscripten): included by the top-level CMakeLists.txt in place of the
# desktop executables and tests. scripts/web configures it with the sysroot it builds.

target_include_directories(gatehold_lib SYSTEM PUBLIC ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
target_compile_options(gatehold_lib PUBLIC -fexceptions -Wno-deprecated-experimental-coroutine)

# The font the page carries: Debian's DejaVu Sans, from the machine that builds.
find_file(GATEHOLD_WEB_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(GATEHOLD_WEB_OUTPUT_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page and its files go")

add_executable(gatehold-web src/app/WebMain.cpp src/app/GameProbe.cpp)
target_compile_options(gatehold-web PRIVATE ${GATEHOLD_WARNINGS})
target_link_libraries(gatehold-web PRIVATE gatehold_lib)
set_target_properties(gatehold-web PROPERTIES OUTPUT_NAME gatehold SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${GATEHOLD_WEB_OUTPUT_DIR})
set(GATEHOLD_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/src/platform/web/store.js ${CMAKE_SOURCE_DIR}/src/platform/web/pre.js)
target_link_options(gatehold-web PRIVATE
  -fexceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString]
  # SDL's audio calls these from its JavaScript; the toolchain keeps only what is asked for.
  # (A file, since their names begin with a dollar that make and the shell would eat.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/src/platform/web/sdl-library-funcs.json
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/store.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${GATEHOLD_WEB_FONT}@/fonts/DejaVuSans.ttf")
# The data file is made at link time: relink when the content, the font or the page script change.
file(GLOB_RECURSE GATEHOLD_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET gatehold-web APPEND PROPERTY LINK_DEPENDS ${GATEHOLD_WEB_PRE_JS} ${GATEHOLD_WEB_FONT}
  ${GATEHOLD_CONTENT_FILES} ${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${CMAKE_SOURCE_DIR}/src/platform/web/icon.svg
  ${CMAKE_SOURCE_DIR}/src/platform/web/Site.cmake)
find_program(GATEHOLD_GZIP gzip REQUIRED NO_CMAKE_FIND_ROOT_PATH)
add_custom_command(TARGET gatehold-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/src/platform/web -DSITE=${GATEHOLD_WEB_OUTPUT_DIR}
    -DGZIP=${GATEHOLD_GZIP} -P ${CMAKE_SOURCE_DIR}/src/platform/web/Site.cmake
  VERBATIM)
