#pragma once

namespace sky {
class TypeRegistry;
// The sound services: audio manager, sound effects and button click sounds.
void RegisterAudioToolkitTypes(TypeRegistry& registry);
}  // namespace sky
