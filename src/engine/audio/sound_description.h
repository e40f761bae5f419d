#pragma once
#include <string>
#include <vector>

#include "engine/reflect/reflect.h"

namespace sky {

SKY_ENUM(Waveform, sine, square, saw, triangle, noise)

// Attack, decay and release in seconds; sustain is a level in [0, 1] held until the note ends.
struct SoundEnvelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.6f;
  float release = 0.05f;
  static void Reflect(TypeBuilder<SoundEnvelope>& t) {
    t.Field("attack", &SoundEnvelope::attack).Field("decay", &SoundEnvelope::decay);
    t.Field("sustain", &SoundEnvelope::sustain).Field("release", &SoundEnvelope::release);
  }
};

// The timbre shared by a sound layer and a music voice. Noise picks a new random value at
// `frequency` per second (white noise at 0); filters are one-pole, 0 turns them off.
struct SoundTone {
  Waveform waveform = Waveform::sine;
  float volume = 1.0f;
  float pan = 0.0f;         // -1 left .. 1 right
  float dutyCycle = 0.5f;   // square waves
  float lowpass = 0.0f;     // Hz
  float lowpassEnd = 0.0f;  // Hz the low-pass sweeps to over the note; 0 keeps it
  float highpass = 0.0f;    // Hz
  float vibratoRate = 0.0f;   // Hz
  float vibratoDepth = 0.0f;  // semitones
  float sweepTime = 0.0f;     // seconds a pitch or filter sweep takes; 0: the whole held note
  SoundEnvelope envelope;
  static void Reflect(TypeBuilder<SoundTone>& t);
};

// One voice of a sound: a tone held for `duration` seconds (then released), starting `delay`
// seconds into the sound, its pitch sweeping from `frequency` to `frequencyEnd` (0: no sweep).
struct SoundLayer : SoundTone {
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;
  float duration = 0.1f;
  float delay = 0.0f;
  static void Reflect(TypeBuilder<SoundLayer>& t);
};

// assets/audio/<name>.json: a sound effect made of layers mixed together.
struct SoundDescription {
  float volume = 1.0f;
  std::vector<SoundLayer> layers;
  static void Reflect(TypeBuilder<SoundDescription>& t) {
    t.Field("volume", &SoundDescription::volume).Field("layers", &SoundDescription::layers, kFieldRequired);
  }
};

// One part of a music loop: a tone playing a sequence of notes. `notes` is a list of tokens
// separated by spaces: a note name with octave ("C4", "F#3", "Bb2"), "x" (a hit of an unpitched
// noise voice) or "-" (a rest), each optionally followed by ":beats" (1 when omitted). The
// sequence repeats until the loop ends.
struct MusicVoice : SoundTone {
  std::string notes;
  float gate = 0.9f;          // share of each note's length it is held before its release
  float pitchSweep = 1.0f;    // each note's pitch ends at this multiple of its start (kick drums)
  static void Reflect(TypeBuilder<MusicVoice>& t);
};

// assets/audio/<name>.json with "kind": "music": voices over a tempo, rendered to one looping
// clip whose release tails wrap around to its start.
struct MusicDescription {
  float tempo = 120.0f;        // beats per minute
  float lengthBeats = 0.0f;    // 0: the longest voice's sequence
  float volume = 1.0f;
  std::vector<MusicVoice> voices;
  static void Reflect(TypeBuilder<MusicDescription>& t) {
    t.Field("tempo", &MusicDescription::tempo).Field("lengthBeats", &MusicDescription::lengthBeats);
    t.Field("volume", &MusicDescription::volume).Field("voices", &MusicDescription::voices, kFieldRequired);
  }
};

// Registers the description records under the names their messages use.
void RegisterSoundDescriptionTypes(TypeRegistry& registry);

}  // namespace sky
