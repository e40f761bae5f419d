/*
 * Holds one vertex array with a vertex and an index buffer for triangle lists. Upload replaces the
 * whole contents of both buffers, and Draw then renders index ranges of that latest upload, so
 * ranges noted before it no longer apply.
 */
#include "engine/render/strip_geometry.h"

#include <cstddef>

namespace sky {

StripGeometry::StripGeometry() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this binding, which is why Upload can fill the index buffer after
  // binding only vao_. The GL_ARRAY_BUFFER binding is not remembered, so Upload repeats it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(StripVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(StripVertex, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(StripVertex, normal));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(StripVertex, color));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(StripVertex, uv));
  glBindVertexArray(0);
}

StripGeometry::~StripGeometry() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void StripGeometry::Upload(const std::vector<StripVertex>& vertices, const std::vector<uint32_t>& indices) {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(StripVertex)), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STREAM_DRAW);
  glBindVertexArray(0);
}

void StripGeometry::Draw(size_t firstIndex, size_t indexCount) const {
  glBindVertexArray(vao_);
  // firstIndex counts indices while GL wants a byte offset: index 6 starts at byte 24. No base
  // vertex is added, so indices must count from the start of the vertex buffer.
  glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT, (void*)(firstIndex * sizeof(uint32_t)));
  glBindVertexArray(0);
}

}  // namespace sky
