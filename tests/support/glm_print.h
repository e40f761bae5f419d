#pragma once
#include <glm/glm.hpp>
#include <ostream>

// Readable glm values in test failures ("540x960" instead of a byte dump).
namespace glm {
inline void PrintTo(const ivec2& v, std::ostream* os) { *os << v.x << "x" << v.y; }
}  // namespace glm
