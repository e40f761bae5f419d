#pragma once

namespace sky {

class TypeRegistry;
class AssetDatabase;

// Registers the interface components (canvas, rect transform, graphics, controls, event system).
void RegisterUiTypes(TypeRegistry& registry);
// Adds the loader of the procedural sprite sheets (assets/sprites).
void AddUiLoaders(AssetDatabase& db);

}  // namespace sky
