#pragma once

namespace sky {
class TypeRegistry;
// Registers the audio components and the sound description records.
void RegisterAudioTypes(TypeRegistry& registry);
}  // namespace sky
