#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sky {

class AssetDatabase;
class LoadContext;

// Loads the files of one folder of assets/ that are neither definitions nor templates
// (meshes, sounds, physics settings ...). Loaders run before definitions and templates,
// in the order they were added, so those may reference what loaders made.
class AssetLoader {
 public:
  virtual ~AssetLoader() = default;
  // The folder under the assets root ("meshes", "audio") or a single file ("defs/physics.json").
  virtual std::string folder() const = 0;
  virtual void Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) = 0;
};

}  // namespace sky
