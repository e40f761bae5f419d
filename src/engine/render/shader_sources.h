#pragma once
#include <string>
#include <string_view>

namespace sky {

// GLSL of the renderer's programs, written for both OpenGL 3.3 core and OpenGL ES 3.0: a
// program is one vertex stage (how geometry arrives) and one fragment stage (how a shader of
// the library colours it). Each stage has a file-like name ("mesh.vert", "lit.frag") that
// compile errors quote.
//
// Vertex stages:  mesh (instanced meshes), mesh_flat (untextured meshes, colour made per vertex),
//                 particle (instanced camera-facing quads, or ground quads for blob shadows),
//                 particle_round (the same, trimmed to the soft dot's inked square),
//                 strip (world-space triangles: trails, text), sky (a full-screen triangle).
// Fragment stages: lit, unlit (and their untextured forms lit_untextured, unlit_untextured),
//                  flat, particle, particle_dot (the soft dot worked out),
//                  trail_soft (the soft ribbon worked out), ui, sky, text.
struct ShaderStage {
  std::string name;    // "mesh.vert"
  std::string source;  // complete GLSL, version line included
};

// The stage of that name ("mesh", "lit"); an empty name when there is none.
ShaderStage VertexStage(std::string_view name, bool gles = false);
ShaderStage FragmentStage(std::string_view name, bool gles = false);

}  // namespace sky
