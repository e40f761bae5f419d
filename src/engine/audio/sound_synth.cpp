/*
 * Renders sound and music descriptions into interleaved stereo floats. SynthesizeSound and
 * SynthesizeMusic turn layers or notes into RenderTone calls, which add into one shared buffer,
 * and LimitPeak then scales the finished mix. ToneFrames sets a note's length for both the
 * renderer and SoundFrames, so a buffer of that size holds the layers' release tails. Noise is
 * seeded from the name and an index, so the same input renders the same samples.
 */
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/music_notes.h"
#include "engine/math/pcg32.h"

namespace sky {
namespace {
constexpr double kRate = kAudioSampleRate;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kMinAttack = 0.0005f;   // an instant step clicks
constexpr float kMinRelease = 0.002f;   // so does a cut
constexpr float kPeakLimit = 0.98f;

// Correction that rounds off the jump of a saw or square edge, so high notes do not alias.
double PolyBlep(double t, double dt) {
  // t is the phase in [0, 1) and dt its advance per frame; only phases within one step of the wrap
  // are corrected. At t = 0 the result is -1, which lifts the saw from -1 to 0, halfway through
  // its jump.
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One-pole coefficient for a cutoff; w / (1 + w) tracks 1 - exp(-w) closely below Nyquist.
double OnePole(double cutoff) {
  const double w = kTwoPi * cutoff / kRate;
  return w / (1.0 + w);
}

// Envelope level while held: linear attack, then a decay that falls fast and settles on sustain.
double HeldLevel(const SoundEnvelope& e, double attack, double t) {
  if (t < attack) return t / attack;
  const double sustain = std::clamp<double>(e.sustain, 0.0, 1.0);
  if (e.decay <= 0.0f) return sustain;
  // Halfway through the decay with sustain 0.6, x is 0.5 and the level is 0.6 + 0.4 * 0.25 = 0.7.
  const double x = std::min(1.0, (t - attack) / e.decay);
  return sustain + (1.0 - sustain) * (1.0 - x) * (1.0 - x);
}

void LimitPeak(std::span<float> samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // Quiet clips are never raised, and silence leaves before the division. A peak of 1.96 halves
  // every sample, which keeps the balance between the notes.
  if (peak <= kPeakLimit) return;
  const float scale = kPeakLimit / peak;
  for (float& s : samples) s *= scale;
}

uint32_t SeedOf(const std::string& name, size_t index) {
  uint32_t h = 2166136261u;
  // Bytes are read unsigned so that the hash does not depend on whether char is signed.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h ^ uint32_t(index * 2654435761u);
}
}  // namespace

int64_t ToneFrames(const SoundTone& tone, float duration) {
  return int64_t(std::ceil((double(duration) + std::max(tone.envelope.release, kMinRelease)) * kRate));
}

void RenderTone(const SoundTone& tone, const ToneNote& note, int64_t start, std::span<float> out, bool wrap,
                uint32_t seed) {
  const int64_t outFrames = int64_t(out.size() / kAudioChannels);
  // A wrapped note would otherwise take a remainder by zero.
  if (outFrames == 0) return;
  const double attack = std::max(tone.envelope.attack, kMinAttack);
  const double release = std::max(tone.envelope.release, kMinRelease);
  const double held = note.duration;
  const int64_t frames = ToneFrames(tone, note.duration);
  // A note let go during its attack or decay releases from the level it had reached, so there is
  // no jump. With the default envelope and 0.1 s held, that is 0.6 + 0.4 * 0.05 * 0.05 = 0.601.
  const double releaseFrom = HeldLevel(tone.envelope, attack, held);
  const double sweepFrames = std::max(1.0, (tone.sweepTime > 0.0f ? tone.sweepTime : held) * kRate);

  // Pitch and low-pass sweep exponentially: per-frame multipliers until the sweep ends.
  double freq = note.frequency;
  // A sweep from 440 to 220 Hz passes about 311 Hz at half its frames: equal times cover equal
  // musical intervals. Without both pitches above 0 the step is 1 and the pitch stays.
  const double freqStep = note.frequencyEnd > 0.0f && note.frequency > 0.0f
                              ? std::pow(double(note.frequencyEnd) / note.frequency, 1.0 / sweepFrames)
                              : 1.0;
  double cutoff = tone.lowpass;
  const double cutoffStep = tone.lowpass > 0.0f && tone.lowpassEnd > 0.0f
                                ? std::pow(double(tone.lowpassEnd) / tone.lowpass, 1.0 / sweepFrames)
                                : 1.0;
  const double highpassCoef = tone.highpass > 0.0f ? OnePole(tone.highpass) : 0.0;
  // Panning only turns down the far side: pan 0.5 gives left 0.5 and right 1, and the centre plays
  // both at full volume.
  const float gainL = tone.volume * (tone.pan > 0.0f ? 1.0f - tone.pan : 1.0f);
  const float gainR = tone.volume * (tone.pan < 0.0f ? 1.0f + tone.pan : 1.0f);

  Pcg32 rng = Pcg32::FromSeed(seed);
  auto noise = [&] { return double(UnitFloatInclusive(rng.Next())) * 2.0 - 1.0; };
  double phase = 0.0, heldNoise = noise(), lowState = 0.0, highState = 0.0;

  for (int64_t n = 0; n < frames; ++n) {
    int64_t at = start + n;
    // In a loop of 1000 frames, frame 1050 lands on 50; a note longer than the loop goes round
    // again and adds to itself.
    if (wrap) at %= outFrames;
    else if (at >= outFrames) break;
    if (at < 0) continue;
    const double t = double(n) / kRate;

    // Vibrato bends a copy, so it never builds up in the swept pitch. A depth of 12 swings an
    // octave each way.
    double f = freq;
    if (tone.vibratoRate > 0.0f && tone.vibratoDepth != 0.0f)
      f *= std::exp2(tone.vibratoDepth / 12.0 * std::sin(kTwoPi * tone.vibratoRate * t));
    const double dt = f / kRate;

    double s = 0.0;
    switch (tone.waveform) {
      case Waveform::sine: s = std::sin(kTwoPi * phase); break;
      case Waveform::triangle: s = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
      case Waveform::saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
      case Waveform::square: {
        // A duty of 1 would have no low part and, once centred, would be silent.
        const double duty = std::clamp<double>(tone.dutyCycle, 0.01, 0.99);
        s = phase < duty ? 1.0 : -1.0;
        s += PolyBlep(phase, dt);
        // Shifts the phase so that the falling edge sits at 0: with duty 0.25, phase 0.25 becomes
        // 0.
        s -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
        s -= 2.0 * duty - 1.0;  // a narrow pulse sits off zero; centre it so its decay does not thump
        break;
      }
      case Waveform::noise:
        // At frequency 0 the phase never wraps, so the new value is drawn here on each frame;
        // otherwise it is drawn at the wrap below.
        if (f <= 0.0) heldNoise = noise();
        s = heldNoise;
        break;
    }
    phase += dt;
    if (phase >= 1.0) {
      // Vibrato or a sweep can push the pitch past the sample rate, so more than one cycle may
      // have to be dropped at once.
      phase -= std::floor(phase);
      if (tone.waveform == Waveform::noise) heldNoise = noise();
    }
    // After the sweep, pitch and cutoff hold their last values through the rest of the note.
    if (n < int64_t(sweepFrames)) {
      freq *= freqStep;
      cutoff *= cutoffStep;
    }

    if (cutoff > 0.0) {
      lowState += OnePole(std::min(cutoff, kRate * 0.45)) * (s - lowState);
      s = lowState;
    }
    if (highpassCoef > 0.0) {
      // The state follows the slow part of the signal; taking it away leaves the highs.
      highState += highpassCoef * (s - highState);
      s -= highState;
    }

    double level;
    if (t < held) {
      level = HeldLevel(tone.envelope, attack, t);
    } else {
      const double x = std::min(1.0, (t - held) / release);
      // Halfway through the release a quarter of releaseFrom is left.
      level = releaseFrom * (1.0 - x) * (1.0 - x);
    }
    const float v = float(s * level);
    out[size_t(at) * 2] += v * gainL;
    out[size_t(at) * 2 + 1] += v * gainR;
  }
}

int64_t SoundFrames(const SoundDescription& sound) {
  int64_t frames = 0;
  // The delay is rounded just as in SynthesizeSound, so a layer's last frame falls inside the
  // buffer.
  for (const SoundLayer& l : sound.layers)
    frames = std::max(frames, int64_t(std::llround(l.delay * kRate)) + ToneFrames(l, l.duration));
  return frames;
}

void SynthesizeSound(const SoundDescription& sound, const std::string& name, std::span<float> samples) {
  for (size_t i = 0; i < sound.layers.size(); ++i) {
    const SoundLayer& l = sound.layers[i];
    SoundTone tone = l;
    tone.volume *= sound.volume;
    RenderTone(tone, {l.frequency, l.frequencyEnd, l.duration}, std::llround(l.delay * kRate), samples, false,
               SeedOf(name, i));
  }
  LimitPeak(samples);
}

namespace {

// The voices' notes, and the loop's length in beats: as authored, or up to the end of the
// longest voice.
double ParseVoices(const MusicDescription& music, std::vector<std::vector<MusicNote>>& sequences) {
  sequences.assign(music.voices.size(), {});
  double lengthBeats = music.lengthBeats;
  for (size_t v = 0; v < music.voices.size(); ++v) {
    std::string error;
    // The error is dropped here because ValidateMusic parses the same notes and reports it.
    ParseNotes(music.voices[v].notes, music.voices[v].waveform == Waveform::noise, sequences[v], error);
    if (music.lengthBeats <= 0.0f && !sequences[v].empty())
      lengthBeats = std::max(lengthBeats, double(sequences[v].back().beat + sequences[v].back().beats));
  }
  return lengthBeats;
}

int64_t FramesOfBeats(const MusicDescription& music, double lengthBeats) {
  // 16 beats at 120 per minute are 8 seconds. The tempo must be above 0, and the loop gets at
  // least one frame.
  return std::max<int64_t>(std::llround(lengthBeats * (60.0 / music.tempo) * kRate), 1);
}

}  // namespace

int64_t MusicFrames(const MusicDescription& music) {
  std::vector<std::vector<MusicNote>> sequences;
  return FramesOfBeats(music, ParseVoices(music, sequences));
}

void SynthesizeMusic(const MusicDescription& music, const std::string& name, std::span<float> samples) {
  const double beatSeconds = 60.0 / music.tempo;
  std::vector<std::vector<MusicNote>> sequences;
  const double lengthBeats = ParseVoices(music, sequences);
  // Counts on across voices and repeats, so each sounded note has its own noise; adding one
  // changes the seeds of those after it.
  size_t noteIndex = 0;
  for (size_t v = 0; v < music.voices.size(); ++v) {
    const MusicVoice& voice = music.voices[v];
    SoundTone tone = voice;
    tone.volume *= music.volume;
    const auto& seq = sequences[v];
    if (seq.empty()) continue;
    const double seqBeats = seq.back().beat + seq.back().beats;
    // A 6-beat sequence in a 16-beat loop starts at 0, 6 and 12, and its last pass plays only the
    // notes that start before beat 4. seqBeats must be above 0 for this to advance.
    for (double offset = 0.0; offset < lengthBeats; offset += seqBeats) {
      for (const MusicNote& note : seq) {
        const double beat = offset + note.beat;
        if (beat >= lengthBeats) break;
        if (note.rest) continue;
        ToneNote tn;
        tn.frequency = note.frequency;
        // An end of 0 means no sweep, which also covers unpitched hits.
        tn.frequencyEnd = voice.pitchSweep != 1.0f && note.frequency > 0.0f ? note.frequency * voice.pitchSweep : 0.0f;
        // One beat at 120 per minute with gate 0.9 is held for 0.45 s; a gate above 1 overlaps the
        // next note.
        tn.duration = float(note.beats * beatSeconds * voice.gate);
        RenderTone(tone, tn, std::llround(beat * beatSeconds * kRate), samples, true, SeedOf(name, noteIndex++));
      }
    }
  }
  LimitPeak(samples);
}

}  // namespace sky
