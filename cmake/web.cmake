# The browser build, configured by scripts/build-web.sh with emscripten's toolchain. The same
# sources as the native build, with the platform's browser half in place of its SDL half:
# WebGL 2 through GLES 3 headers, OpenAL for sound, IDBFS for saves.

set(SKYSWARM_TESTS OFF)
set(SKYSWARM_BENCH OFF)

set(SKYSWARM_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "What scripts/fetch-web-deps.sh fetched")
set(SKYSWARM_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder of the page that is served")
set(bullet_src "${SKYSWARM_WEB_DEPS}/bullet-src/src")
if(NOT EXISTS "${bullet_src}/btBulletCollisionAll.cpp")
  message(FATAL_ERROR "Bullet's source is missing from ${SKYSWARM_WEB_DEPS}: run scripts/install-deps.sh --web")
endif()

# Header-only libraries from the system, through a folder holding only them: the host's
# /usr/include must stay out of a wasm build.
set(web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(lib glm nlohmann stb)
  if(NOT EXISTS "${web_headers}/${lib}")
    file(CREATE_LINK "/usr/include/${lib}" "${web_headers}/${lib}" SYMBOLIC)
  endif()
endforeach()

# Collision detection only: the game moves its bodies itself.
add_library(web_bullet STATIC "${bullet_src}/btLinearMathAll.cpp" "${bullet_src}/btBulletCollisionAll.cpp")
target_include_directories(web_bullet SYSTEM PUBLIC "${bullet_src}")
target_compile_options(web_bullet PRIVATE -w)

# web/compat fills in what emscripten's libc++ 13 lacks: coroutines in std, float to_chars.
# Routines hand over to each other with tail calls. Exceptions are emscripten's JavaScript-based
# ones: with wasm exceptions, handing the frame loop to the browser (which unwinds main's stack)
# would run main's destructors and end the game it is about to run.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")
add_link_options(-fexceptions -mtail-call)

include_directories(SYSTEM "${web_headers}" "${web_headers}/stb")
set(SKYSWARM_PLATFORM_INCLUDES)
set(SKYSWARM_PLATFORM_LIBS web_bullet)
set(SKYSWARM_ASSETS_DIR "/assets")
# Sources bound to SDL, ALSA or a desktop GL context.
set(SKYSWARM_OTHER_PLATFORM_SOURCES "/(sdl_[^/]*|audio_device|alsa_quiet|controller_rumble|offscreen_gl_context)\\.cpp$")

# Small and fast enough for a phone, without debug info.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2")
