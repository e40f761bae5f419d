#pragma once
#include <string>
#include <string_view>

#include "engine/reflect/load_context.h"

namespace sky::enemy_checks {

// A fault reported at one field of the record being checked.
inline void FieldError(LoadContext& ctx, std::string_view field, std::string message) {
  LoadContext::Scope s(ctx, field);
  ctx.Error(std::move(message));
}

}  // namespace sky::enemy_checks
