#pragma once
#include "engine/render/gl.h"
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/render_context.h"
#include "engine/render/render_settings.h"

namespace sky {

// The sky material on the far plane, behind everything: drawn after the opaque geometry with
// the depth test on, so it only shows where nothing else covers. A software rasteriser still
// shades the hidden part, so the sky is left out altogether when the ground surely hides it.
//
// A gradient sky whose horizon and bottom colours are equal is one colour everywhere below the
// horizon: the camera's clear gives those pixels, and only the part of the screen above the
// horizon is drawn, which for a camera looking down at the ground is nothing at all.
class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  // `belowIsCleared`: the pixels below the horizon already hold the sky's colour there.
  void Draw(RenderContext& ctx, const Material& sky, bool belowIsCleared);

 private:
  GLuint vao_ = 0;  // empty: the vertex stage makes its own triangle
};

// True when `sky` is a gradient (no panorama) with its horizon and bottom colours equal:
// below the horizon it is `colour` everywhere.
bool SkyIsOneColourBelowHorizon(const Material& sky, Color& colour);

// The pixel rectangle (x, y, width, height; y up) holding every pixel whose sky ray points
// above the horizon, for a camera's projection and view; false when no pixel does.
bool SkyAboveHorizonRect(const glm::mat4& projection, const glm::mat4& view, glm::ivec2 viewport, glm::ivec4& rect);

// True when every line of sight of the view (`viewProj`, from its near plane to its far one)
// goes down through the whole height of `cover` inside its disc, so it ends on that ground
// before the far plane and no pixel of the sky can show.
bool GroundHidesWholeView(const glm::mat4& viewProj, const GroundCover& cover);

}  // namespace sky
