/*
 * Reports authored numbers outside their limits as load errors. A value that passes returns at
 * once; a failing one opens a scope for its field before the error is raised, so the message
 * belongs to that field. The value itself stays as loaded.
 */
#include "combat/combat_checks.h"

#include <cmath>
#include <string>

#include "progression/float_value.h"

namespace sky::combat_checks {
namespace {

std::string Number(float v) {
  std::string s = std::to_string(v);
  // 0.500000 -> 0.5
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    // A whole number has lost its decimals by now: 500.000000 became "500." and ends as "500".
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

void Range(LoadContext& ctx, std::string_view field, float value, float lo, float hi) {
  if (std::isfinite(value) && value >= lo && value <= hi) return;
  LoadContext::Scope s(ctx, field);
  ctx.Error("expected a number from " + Number(lo) + " to " + Number(hi) + ", got " + Number(value));
}

void AtLeast(LoadContext& ctx, std::string_view field, float value, float lo, bool strictly) {
  // Infinity satisfies a lower bound, so the finite test is what rejects it.
  if (std::isfinite(value) && (strictly ? value > lo : value >= lo)) return;
  LoadContext::Scope s(ctx, field);
  ctx.Error(std::string("expected a finite number ") + (strictly ? "above " : "of at least ") + Number(lo) +
            ", got " + Number(value));
}

void DefaultRange(LoadContext& ctx, std::string_view field, const FloatValue& value, float lo, float hi) {
  // Opened first so that Range's own scope nests in it: a failure is reported at defaultValue
  // inside the field.
  LoadContext::Scope s(ctx, field);
  Range(ctx, "defaultValue", value.defaultValue, lo, hi);
}

void Count(LoadContext& ctx, std::string_view field, int value, int lo, int hi) {
  if (value >= lo && value <= hi) return;
  LoadContext::Scope s(ctx, field);
  ctx.Error("expected a count from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
            std::to_string(value));
}

}  // namespace sky::combat_checks
