#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shipped_assets.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_format.h"
#include "engine/audio/audio_voice.h"

namespace sky {
namespace {

using bench::ShippedAssets;

// One 60 Hz frame of sound (800 frames) from the shipped music loop and six shots over it, read
// through the voices as the mixer does; the clips are rendered before timing starts.
void BM_AudioMixVoices(benchmark::State& state) {
  const char* names[] = {"music_loop", "shot_gun", "shot_spread", "shot_missile", "hit", "explosion", "coin"};
  std::vector<AudioVoice> voices;
  for (const char* name : names) {
    const AudioClip* clip = ShippedAssets().Resource<AudioClip>(std::string("audio/") + name);
    if (!clip) {
      state.SkipWithError("a shipped clip is missing");
      return;
    }
    clip->Prepare();
    AudioVoice v;
    v.clip = clip;
    v.loop = true;  // the shots loop too, so every voice sounds in every iteration
    v.playing = true;
    voices.push_back(v);
  }
  constexpr int kFrames = kAudioSampleRate / 60;
  std::vector<float> out(size_t(kFrames) * kAudioChannels);
  float pitch = 1.0f;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (AudioVoice& v : voices) v.MixInto(out.data(), kFrames, pitch, 0.5f);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
    pitch = pitch == 1.0f ? 1.06f : 1.0f;  // resampled every other block, as a pitched shot is
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_AudioMixVoices);

}  // namespace
}  // namespace sky
