#pragma once
#include "engine/assets/asset_loader.h"

namespace sky {

// Reads assets/defs/physics.json: the layer names (index = layer number, 0 is "Default")
// and which layers collide:
//   {"layers": ["Default", "Player", "Ai"],
//    "collisions": {"Player": ["Ai"], "Ai": ["Player"]}}
// A pair collides when either layer lists the other; pairs never listed do not. Unknown
// layer names are refused with the file and the JSON pointer.
class PhysicsSettingsLoader final : public AssetLoader {
 public:
  std::string folder() const override { return "defs/physics.json"; }
  void Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) override;
};

}  // namespace sky
