#pragma once
#include "engine/assets/asset_loader.h"

namespace sky {

// Synthesises assets/audio/*.json into AudioClip resources (kind "audio clip", id
// "audio/<name>"). A file is a sound effect (SoundDescription: {"volume", "layers": [...]})
// or, with "kind": "music", a music loop (MusicDescription). Faulty descriptions are refused.
class AudioClipLoader final : public AssetLoader {
 public:
  std::string folder() const override { return "audio"; }
  void Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) override;
};

}  // namespace sky
