/*
 * Holds a clip's packed 16-bit samples in a C heap block, filled from existing float levels or by
 * rendering floats and packing them in place. Blocks come from Allocate and go back through free,
 * which is what lets Rendered shrink one with realloc. A move hands the block over and leaves the
 * source empty.
 */
#include "engine/audio/pcm16_samples.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "engine/audio/pcm16.h"

namespace sky {
namespace {

void* Allocate(size_t bytes, bool zeroed) {
  // malloc(0) may return null, which the check below would take for a failed allocation.
  if (bytes == 0) return nullptr;
  void* block = zeroed ? std::calloc(bytes, 1) : std::malloc(bytes);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

Pcm16Samples::Pcm16Samples(std::span<const float> levels)
    : data_(static_cast<int16_t*>(Allocate(levels.size() * sizeof(int16_t), false))), size_(levels.size()) {
  for (size_t i = 0; i < size_; ++i) data_[i] = EncodePcm16(levels[i]);
}

Pcm16Samples Pcm16Samples::Rendered(size_t count, const Render& render) {
  Pcm16Samples out;
  if (count == 0) return out;
  void* block = Allocate(count * sizeof(float), true);
  // Nothing owns the block until the end, so a throwing render must free it here.
  try {
    render({static_cast<float*>(block), count});
  } catch (...) {
    std::free(block);
    throw;
  }
  // Sample i goes to bytes [2i, 2i + 2), which belong to levels already read (those before i,
  // or i itself for the first); byte copies keep the compiler from reordering the two views.
  auto* bytes = static_cast<unsigned char*>(block);
  for (size_t i = 0; i < count; ++i) {
    float level;
    std::memcpy(&level, bytes + i * sizeof(float), sizeof(float));
    const int16_t sample = EncodePcm16(level);
    std::memcpy(bytes + i * sizeof(int16_t), &sample, sizeof(int16_t));
  }
  // If shrinking fails, the old block is still valid and is kept at its full size.
  void* shrunk = std::realloc(block, count * sizeof(int16_t));
  out.data_ = static_cast<int16_t*>(shrunk ? shrunk : block);
  out.size_ = count;
  return out;
}

Pcm16Samples::Pcm16Samples(Pcm16Samples&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

Pcm16Samples& Pcm16Samples::operator=(Pcm16Samples&& other) noexcept {
  if (this != &other) {
    std::free(data_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

Pcm16Samples::~Pcm16Samples() { std::free(data_); }

}  // namespace sky
