#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace sky {

// A clip's 16-bit samples in one block of their own. A float render is made in a block twice
// the size, packed into its front half and the block shrunk, so the render and the packed
// samples never take room side by side (for the music loop that would be half as much again).
class Pcm16Samples {
 public:
  using Render = std::function<void(std::span<float> levels)>;

  Pcm16Samples() = default;
  // The samples of the float `levels`.
  explicit Pcm16Samples(std::span<const float> levels);
  // `count` samples of what `render` adds into `count` zeroed float levels.
  static Pcm16Samples Rendered(size_t count, const Render& render);

  Pcm16Samples(Pcm16Samples&& other) noexcept;
  Pcm16Samples& operator=(Pcm16Samples&& other) noexcept;
  Pcm16Samples(const Pcm16Samples&) = delete;
  Pcm16Samples& operator=(const Pcm16Samples&) = delete;
  ~Pcm16Samples();

  std::span<const int16_t> view() const { return {data_, size_}; }

 private:
  int16_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace sky
