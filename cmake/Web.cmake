# The browser build's third-party libraries, in place of the desktop's find_package calls:
# SIGHTRUN_WEB_LIBS is the folder scripts/web-libs builds (emscripten static libraries with their
# pkg-config files, and links to Debian's header-only libraries under include/). Nothing of the
# host's /usr/include is searched: its C library headers are not the browser's.
if(NOT SIGHTRUN_WEB_LIBS OR NOT EXISTS "${SIGHTRUN_WEB_LIBS}/.complete")
  message(FATAL_ERROR "SIGHTRUN_WEB_LIBS must name the folder scripts/web-libs prints (make web-build sets it).")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${SIGHTRUN_WEB_LIBS}")
set(ENV{PKG_CONFIG_LIBDIR} "${SIGHTRUN_WEB_LIBS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Header-only everywhere here: fmt and spdlog compile into the program, as the issue allows.
function(sightrun_web_header_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE "${SIGHTRUN_WEB_LIBS}/include")
  target_compile_definitions(${target} INTERFACE ${ARGN})
endfunction()
sightrun_web_header_library(nlohmann_json::nlohmann_json)
sightrun_web_header_library(fmt::fmt FMT_HEADER_ONLY)
sightrun_web_header_library(spdlog::spdlog SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
sightrun_web_header_library(glm::glm)
sightrun_web_header_library(CLI11::CLI11)

# C++ exceptions are caught (content errors, the command line) as on the desktop; emscripten
# leaves catching off unless asked. libc++ 13 knows coroutines only as <experimental/coroutine>,
# which clang calls deprecated (engine/core/Coroutine.h picks it).
target_compile_options(sightrun_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_options(sightrun_options INTERFACE -fexceptions)

# The engine and the game link whole (their types register themselves from static objects);
# CMake knows no such feature for emscripten, whose wasm-ld takes the GNU linker's options.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
