#pragma once
#include <string_view>

namespace sky {

struct FieldInfo;

// How many float channels a reflected field offers to animation: 1 for a float, 2 to 4 for
// vectors and colours, 0 for anything else.
int AnimatableChannelCount(const FieldInfo& field);

// Channel of a curve name in a track: "x" "y" "z" "w", or "r" "g" "b" "a" for colours, or
// "value" for a single float; -1 for any other name.
int TrackChannelIndex(std::string_view name);

// Reads / writes `count` channels of an animatable field (`field` points at the member).
void ReadChannels(const FieldInfo& info, void* field, float* out);
void WriteChannels(const FieldInfo& info, void* field, const float* in, const bool* mask);

}  // namespace sky
