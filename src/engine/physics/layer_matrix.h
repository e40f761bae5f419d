#pragma once
#include <cstdint>

namespace sky {

// Which layers touch which: a symmetric 32 x 32 table, one bit mask per layer. Every pair
// collides until the physics settings asset (or code) says otherwise.
class LayerMatrix {
 public:
  static bool Collides(int a, int b);
  static void SetCollides(int a, int b, bool collides);
  // The layers that layer `layer` touches, as a mask (bit i = layer i).
  static uint32_t MaskOf(int layer);
  // Replaces the whole table; masks[i] is the row of layer i (made symmetric).
  static void SetRows(const uint32_t (&masks)[32]);
  static void Reset();  // every pair collides
  // Moves on at every change, so physics worlds know to refilter their colliders.
  static uint32_t version() { return version_; }

 private:
  static inline uint32_t version_ = 1;
};

}  // namespace sky
