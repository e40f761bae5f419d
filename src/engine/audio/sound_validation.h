#pragma once

namespace sky {

class LoadContext;
struct SoundDescription;
struct MusicDescription;

// Range checks beyond the field types, reported at each value's JSON pointer. A description
// that passes renders to a finite clip of bounded length.
void ValidateSound(const SoundDescription& sound, LoadContext& ctx);
void ValidateMusic(const MusicDescription& music, LoadContext& ctx);

}  // namespace sky
