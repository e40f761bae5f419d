#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sky {

// One entry of a voice's sequence, in beats from the sequence's start.
struct MusicNote {
  float beat = 0.0f;
  float beats = 1.0f;
  float frequency = 0.0f;  // Hz; 0 for a hit of an unpitched voice
  bool rest = false;
};

// Frequency of a note name with octave ("A4" = 440 Hz, "C#5", "Bb2"); 0 when it is not one.
float NoteFrequency(std::string_view name);

// Parses "C4 E4:0.5 - x:0.25 ..." (see MusicVoice::notes). Hits ("x") are allowed only when
// `unpitched`. False with a reason naming the faulty token.
bool ParseNotes(std::string_view text, bool unpitched, std::vector<MusicNote>& out, std::string& error);

}  // namespace sky
