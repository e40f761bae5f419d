#pragma once

namespace sky {
class TypeRegistry;
// Registers the render components (MeshFilter, MeshRenderer, Camera, Light, RenderSettings,
// ParticleSystem, TrailRenderer, WorldText, CircleMotion) and their records.
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace sky
