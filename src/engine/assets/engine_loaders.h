#pragma once

namespace sky {
class AssetDatabase;
// Adds the asset loaders of the engine's subsystems (physics settings, meshes, sounds ...).
void AddEngineLoaders(AssetDatabase& db);
}  // namespace sky
