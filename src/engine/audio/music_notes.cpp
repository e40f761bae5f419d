/*
 * Turns note text into timed notes with frequencies. ParseNotes splits the text at blanks and
 * gives each token the running beat, which then grows by that token's length. NoteFrequency reads
 * the pitch part and returns 0 for what is not a note. After a failure the notes before the faulty
 * token stay in the output, so only the return value tells success.
 */
#include "engine/audio/music_notes.h"

#include <cmath>
#include <cstdlib>

namespace sky {

float NoteFrequency(std::string_view name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2) return 0.0f;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') semitone += 1, ++i;
  else if (name[i] == 'b') semitone -= 1, ++i;
  if (i >= name.size()) return 0.0f;
  int sign = 1;
  if (name[i] == '-') sign = -1, ++i;
  // Exactly one digit must be left, so octaves run from -9 to 9.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0.0f;
  const int octave = sign * (name[i] - '0');
  // Semitones from A4, with A 9 above C. C4 gives 0 + 0 - 9 = -9, about 261.6 Hz; B#4 gives 12 - 9
  // = 3, the same as C5.
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0f * std::pow(2.0f, float(fromA4) / 12.0f);
}

bool ParseNotes(std::string_view text, bool unpitched, std::vector<MusicNote>& out, std::string& error) {
  out.clear();
  float beat = 0.0f;
  size_t pos = 0;
  int index = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n') {
      ++pos;
      continue;
    }
    size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
    const std::string_view token = text.substr(pos, end - pos);
    pos = end;
    ++index;
    auto fail = [&](const std::string& why) {
      error = "token " + std::to_string(index) + " \"" + std::string(token) + "\": " + why;
      return false;
    };
    MusicNote note;
    note.beat = beat;
    std::string_view pitch = token;
    if (const size_t colon = token.find(':'); colon != std::string_view::npos) {
      pitch = token.substr(0, colon);
      const std::string length(token.substr(colon + 1));
      char* stop = nullptr;
      note.beats = std::strtof(length.c_str(), &stop);
      // A stop before the end means trailing text, as in "0.5x". The negated comparison also
      // refuses NaN, which a plain <= 0 would let through.
      if (length.empty() || *stop != '\0' || !(note.beats > 0.0f) || !std::isfinite(note.beats))
        return fail("expected a length in beats above 0 after ':'");
    }
    if (pitch == "-") {
      note.rest = true;
    } else if (pitch == "x") {
      if (!unpitched) return fail("\"x\" is a hit of a noise voice; this voice needs note names");
    } else {
      note.frequency = NoteFrequency(pitch);
      if (note.frequency <= 0.0f) return fail("expected a note name with octave (\"C4\", \"F#3\", \"Bb2\"), \"x\" or \"-\"");
    }
    beat += note.beats;
    out.push_back(note);
  }
  if (out.empty()) {
    error = "expected at least one note";
    return false;
  }
  return true;
}

}  // namespace sky
