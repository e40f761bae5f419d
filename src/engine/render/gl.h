#pragma once
// The OpenGL the renderer draws with: 3.3 core through libepoxy on the desktop, ES 3.0 (WebGL 2)
// in the browser. The calls are the same; shaders differ in their first lines (kGlEs).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace sky {

#ifdef __EMSCRIPTEN__
inline constexpr bool kGlEs = true;
#else
inline constexpr bool kGlEs = false;
#endif

}  // namespace sky
