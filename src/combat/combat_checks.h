#pragma once
#include <string_view>

#include "engine/reflect/load_context.h"

namespace sky {

struct FloatValue;

// Load-time checks shared by the combat validators; each reports under the field's own pointer.
namespace combat_checks {

// A finite number from lo to hi (both included).
void Range(LoadContext& ctx, std::string_view field, float value, float lo, float hi);
// A finite number of at least lo (above lo when `strictly`).
void AtLeast(LoadContext& ctx, std::string_view field, float value, float lo, bool strictly = false);
// The authored default of a stat-driven number, from lo to hi.
void DefaultRange(LoadContext& ctx, std::string_view field, const FloatValue& value, float lo, float hi);
// An integer count from lo to hi.
void Count(LoadContext& ctx, std::string_view field, int value, int lo, int hi);

}  // namespace combat_checks
}  // namespace sky
