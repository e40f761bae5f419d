#pragma once

namespace sky {
class AssetDatabase;
// Adds the loaders of assets/textures (procedural textures), assets/materials and
// assets/meshes (primitive compositions), textures first since materials name them.
void AddRenderLoaders(AssetDatabase& db);
}  // namespace sky
