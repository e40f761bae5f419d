#pragma once
#include "engine/assets/asset_loader.h"

namespace sky {

// Loads assets/animators/*.json into AnimatorController resources (kind "animator"):
//   {"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Ratio", "type": "float", "default": 0}],
//    "clips": {"go": {"length": 1, "loop": false,
//                     "tracks": [{"path": "Pivot", "property": "localPosition", "curves": {"y": [[0, 0], [1, 2]]}}],
//                     "events": [{"time": 1, "method": "DisableNow", "arg": 3}]}},
//    "states": [{"name": "Idle"}, {"name": "Go", "clip": "go", "speed": 1, "loop": false}],
//    "defaultState": "Idle",
//    "transitions": [{"from": "any", "to": "Go", "conditions": [{"parameter": "Go"}], "duration": 0.2}]}
// Conditions: a trigger {"parameter": name}; a bool {"parameter": name, "equals": false} (true
// when omitted); a float {"parameter": name, "greater": x} or "less". A transition needs a
// condition or an exit time ("hasExitTime": true, "exitTime": normalised time, 1 by default).
// A track property is "localPosition", "localScale", "localRotation" (Euler degrees) or
// "ComponentType.field" naming a float, vector or colour field; curves are per channel ("x" ..
// "w", "r" .. "a", "value"). A field is checked here when its type is registered, otherwise
// when an animator binds the track.
class AnimatorLoader final : public AssetLoader {
 public:
  std::string folder() const override { return "animators"; }
  void Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) override;
};

}  // namespace sky
