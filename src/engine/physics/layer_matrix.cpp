/*
 * Keeps one process-wide bit table in which bit b of row a equals bit a of row b. Edits write both
 * mirrored bits, then advance the version, so filters built from older rows can be told stale.
 */
#include "engine/physics/layer_matrix.h"

#include "engine/object/layers.h"

namespace sky {
namespace {
struct Table {
  uint32_t rows[Layers::kCount];
  Table() {
    for (auto& r : rows) r = ~0u;
  }
};
Table& Get() {
  static Table table;
  return table;
}
bool Valid(int layer) { return layer >= 0 && layer < Layers::kCount; }
}  // namespace

bool LayerMatrix::Collides(int a, int b) {
  return Valid(a) && Valid(b) && (Get().rows[a] >> b & 1u) != 0;
}

void LayerMatrix::SetCollides(int a, int b, bool collides) {
  // An edit that changes nothing returns before the version moves, so it causes no refiltering.
  if (!Valid(a) || !Valid(b) || Collides(a, b) == collides) return;
  Table& t = Get();
  if (collides) {
    t.rows[a] |= 1u << b;
    t.rows[b] |= 1u << a;
  } else {
    t.rows[a] &= ~(1u << b);
    t.rows[b] &= ~(1u << a);
  }
  ++version_;
}

uint32_t LayerMatrix::MaskOf(int layer) { return Valid(layer) ? Get().rows[layer] : 0u; }

void LayerMatrix::SetRows(const uint32_t (&masks)[32]) {
  Table& t = Get();
  // Cleared first, as the loop below only adds bits: masks[1] = 4 sets bit 2 of row 1 and bit 1 of
  // row 2.
  for (int a = 0; a < Layers::kCount; ++a) t.rows[a] = 0;
  for (int a = 0; a < Layers::kCount; ++a)
    for (int b = 0; b < Layers::kCount; ++b)
      if (masks[a] >> b & 1u) {
        t.rows[a] |= 1u << b;
        t.rows[b] |= 1u << a;
      }
  ++version_;
}

void LayerMatrix::Reset() {
  for (auto& r : Get().rows) r = ~0u;
  ++version_;
}

}  // namespace sky
