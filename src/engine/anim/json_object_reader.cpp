/*
 * Checks the kind and keys of a JSON object once, at construction, so that later lookups need no
 * shape checks of their own.
 */
#include "engine/anim/json_object_reader.h"

#include <algorithm>

namespace sky {

JsonObjectReader::JsonObjectReader(const nlohmann::json& object, LoadContext& ctx, std::string_view what,
                                   std::initializer_list<std::string_view> known)
    : object_(object), ctx_(ctx), isObject_(object.is_object()) {
  if (!isObject_) {
    ctx.Error("expected " + std::string(what) + " (an object), got " + DescribeJson(object));
    return;
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    // Entering the key's scope makes the fault point at the unknown key, not at the object holding
    // it.
    LoadContext::Scope s(ctx, it.key());
    ctx.Error("unknown key \"" + it.key() + "\" for " + std::string(what) + " (known: " + list + ")");
  }
}

const nlohmann::json* JsonObjectReader::Find(std::string_view key) const {
  // The constructor has reported a non-object, so lookups just find nothing.
  if (!isObject_) return nullptr;
  auto it = object_.find(std::string(key));
  return it == object_.end() ? nullptr : &*it;
}

}  // namespace sky
