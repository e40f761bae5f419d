/*
 * Decides how many samples per pixel to ask for: a forced count wins, otherwise the driver's
 * renderer name tells hardware from software drawing.
 */
#include "engine/platform/multisampling.h"

#include <algorithm>
#include <cctype>

namespace sky {

bool IsSoftwareRenderer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

int ChooseMsaaSamples(int requested, std::string_view glRenderer) {
  if (requested >= 0) return requested;
  return IsSoftwareRenderer(glRenderer) ? 0 : kHardwareMsaaSamples;
}

std::string MsaaRefusedMessage(int requested) {
  return "The display driver refused " + std::to_string(requested) + "x multisampling; drawing without it";
}

}  // namespace sky
