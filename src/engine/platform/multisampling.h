#pragma once
#include <string>
#include <string_view>

namespace sky {

// Samples per pixel when nothing forces a count: hardware smooths the low-poly edges almost
// for free, while a software rasteriser pays for every sample on the CPU.
inline constexpr int kHardwareMsaaSamples = 4;

// True for the renderer strings of CPU rasterisers (Mesa's llvmpipe, softpipe and swrast,
// SwiftShader, "Software Rasterizer" ...).
bool IsSoftwareRenderer(std::string_view glRenderer);

// `requested` 0, 2, 4 or 8 forces that count; below 0 picks by the renderer.
int ChooseMsaaSamples(int requested, std::string_view glRenderer);

// The one line logged when the driver gives fewer samples than asked for.
std::string MsaaRefusedMessage(int requested);

}  // namespace sky
