/*
 * Creates and deletes the GL names of a quad laid out as two triangles of three corners each, so a
 * GL context must be current at both ends of its life.
 */
#include "engine/render/instanced_quad.h"

namespace sky {

InstancedQuad::InstancedQuad() {
  const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &corners);
  glGenBuffers(1, &instances);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, corners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The pointer call records the buffer bound at that moment, so corners must still be bound here.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
}

InstancedQuad::~InstancedQuad() {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &corners);
  glDeleteBuffers(1, &instances);
}

}  // namespace sky
