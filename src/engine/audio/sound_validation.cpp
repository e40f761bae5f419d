/*
 * Checks sound and music descriptions against numeric ranges and reports failures to the
 * LoadContext. A failed check does not stop the ones after it, so one pass can report several bad
 * values. Nested scopes build up the place each error is reported at, so a scope must stay open
 * while its values are checked. Both entry points share ValidateTone; ValidateMusic also parses
 * the notes and limits the length of the loop.
 */
#include "engine/audio/sound_validation.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/music_notes.h"
#include "engine/audio/sound_description.h"
#include "engine/reflect/load_context.h"

namespace sky {
namespace {
constexpr float kMaxSeconds = 600.0f;     // longest clip a description may make
constexpr float kMaxFrequency = 20000.0f;  // Hz
constexpr float kMaxCutoff = 24000.0f;     // Hz, half the sample rate

std::string Number(double v) {
  // A stream prints 600 as 600, where std::to_string would give 600.000000.
  std::ostringstream out;
  out << v;
  return out.str();
}

// Reports `key` unless lo <= v <= hi (lo excluded when `aboveLo`).
bool InRange(LoadContext& ctx, const char* key, float v, float lo, float hi, bool aboveLo = false) {
  // NaN and infinities fail here too. With aboveLo a duration of 0 is refused, while a delay of 0
  // passes.
  const bool ok = std::isfinite(v) && (aboveLo ? v > lo : v >= lo) && v <= hi;
  if (!ok) {
    LoadContext::Scope s(ctx, key);
    ctx.Error("expected a number " + std::string(aboveLo ? "above " : "from ") + Number(lo) + (aboveLo ? " up to " : " to ") +
              Number(hi) + ", got " + Number(v));
  }
  return ok;
}

void ValidateEnvelope(const SoundEnvelope& e, LoadContext& ctx) {
  LoadContext::Scope s(ctx, "envelope");
  // Zero times are accepted: RenderTone raises attack and release to its minimums, and HeldLevel
  // goes straight to sustain when there is no decay.
  InRange(ctx, "attack", e.attack, 0, kMaxSeconds);
  InRange(ctx, "decay", e.decay, 0, kMaxSeconds);
  InRange(ctx, "sustain", e.sustain, 0, 1);
  InRange(ctx, "release", e.release, 0, kMaxSeconds);
}

void ValidateTone(const SoundTone& t, LoadContext& ctx) {
  // Volumes above 1 may pass because the synth scales down a finished mix that peaks too high.
  InRange(ctx, "volume", t.volume, 0, 4);
  InRange(ctx, "pan", t.pan, -1, 1);
  InRange(ctx, "dutyCycle", t.dutyCycle, 0, 1, true);
  InRange(ctx, "lowpass", t.lowpass, 0, kMaxCutoff);
  InRange(ctx, "lowpassEnd", t.lowpassEnd, 0, kMaxCutoff);
  InRange(ctx, "highpass", t.highpass, 0, kMaxCutoff);
  InRange(ctx, "vibratoRate", t.vibratoRate, 0, 100);
  InRange(ctx, "vibratoDepth", t.vibratoDepth, -24, 24);
  InRange(ctx, "sweepTime", t.sweepTime, 0, kMaxSeconds);
  ValidateEnvelope(t.envelope, ctx);
}
}  // namespace

void ValidateSound(const SoundDescription& sound, LoadContext& ctx) {
  InRange(ctx, "volume", sound.volume, 0, 4);
  LoadContext::Scope s(ctx, "layers");
  if (sound.layers.empty()) ctx.Error("a sound needs at least one layer");
  for (size_t i = 0; i < sound.layers.size(); ++i) {
    LoadContext::Scope s2(ctx, i);
    const SoundLayer& l = sound.layers[i];
    ValidateTone(l, ctx);
    // Noise takes its frequency as the rate of new random values, 0 meaning every sample.
    InRange(ctx, "frequency", l.frequency, 0, kMaxFrequency, l.waveform != Waveform::noise);
    InRange(ctx, "frequencyEnd", l.frequencyEnd, 0, kMaxFrequency);
    InRange(ctx, "duration", l.duration, 0, kMaxSeconds, true);
    InRange(ctx, "delay", l.delay, 0, kMaxSeconds);
  }
}

void ValidateMusic(const MusicDescription& music, LoadContext& ctx) {
  // Both results are kept because the length check at the end divides by the tempo and builds on
  // lengthBeats.
  const bool tempoOk = InRange(ctx, "tempo", music.tempo, 0, 1000, true);
  InRange(ctx, "volume", music.volume, 0, 4);
  const bool lengthOk = InRange(ctx, "lengthBeats", music.lengthBeats, 0, 100000);
  double longest = music.lengthBeats;
  {
    // The inner block closes this scope before the loop length is checked, so that error is
    // reported on the music as a whole.
    LoadContext::Scope s(ctx, "voices");
    if (music.voices.empty()) ctx.Error("music needs at least one voice");
    for (size_t i = 0; i < music.voices.size(); ++i) {
      LoadContext::Scope s2(ctx, i);
      const MusicVoice& v = music.voices[i];
      ValidateTone(v, ctx);
      InRange(ctx, "gate", v.gate, 0, 4, true);
      InRange(ctx, "pitchSweep", v.pitchSweep, 0, 16, true);
      std::vector<MusicNote> notes;
      std::string error;
      // Parses with the same noise flag as the synth, so both see the same notes.
      if (!ParseNotes(v.notes, v.waveform == Waveform::noise, notes, error)) {
        LoadContext::Scope s3(ctx, "notes");
        ctx.Error(error);
      } else if (music.lengthBeats <= 0.0f) {
        // Matches how ParseVoices finds the loop's length; a successful parse must leave at least
        // one note.
        longest = std::max(longest, double(notes.back().beat + notes.back().beats));
      }
    }
  }
  // 1300 beats at 120 per minute last 650 s and are refused.
  if (tempoOk && lengthOk && longest * 60.0 / music.tempo > kMaxSeconds)
    ctx.Error("the loop lasts " + Number(float(longest * 60.0 / music.tempo)) + " s, longer than " + Number(kMaxSeconds) +
              " s");
}

}  // namespace sky
