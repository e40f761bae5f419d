/*
 * Turns one description into a clip resource: picks the kind, reads the fields, validates them and
 * registers a clip that holds a render callback. A fault at any step is reported through the
 * context and ends the load before anything is added to the database.
 */
#include "engine/audio/audio_clip_loader.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_description.h"
#include "engine/audio/sound_synth.h"
#include "engine/audio/sound_validation.h"

namespace sky {

void AudioClipLoader::Load(AssetDatabase& db, const std::string& id, const nlohmann::json& doc, LoadContext& ctx) {
  if (!doc.is_object()) {
    ctx.Error("expected a sound description (an object), got " + DescribeJson(doc));
    return;
  }
  std::string kind = "sound";
  if (doc.contains("kind")) {
    LoadContext::Scope s(ctx, "kind");
    const nlohmann::json& k = doc["kind"];
    if (k.is_string() && (k == "sound" || k == "music")) {
      kind = k.get<std::string>();
    } else {
      ctx.Error("expected \"sound\" or \"music\", got " + DescribeJson(k));
      return;
    }
  }
  // "audio/shot" gives "shot"; without a slash, npos + 1 wraps to 0 and the whole id is the name.
  const std::string name = id.substr(id.find_last_of('/') + 1);
  // The context may already hold errors, so only a rise above this count means that this
  // description is faulty.
  const int before = ctx.errorCount();
  // Synthesis waits until the clip is first needed (or a worker warms it up): a start-up
  // pays only for checking the descriptions.
  std::shared_ptr<const AudioClip> clip;
  if (kind == "music") {
    MusicDescription music;
    RecordType<MusicDescription>().LoadFields(&music, doc, ctx, false, {"kind"});
    // Validation runs only on fields that loaded without errors.
    if (ctx.errorCount() == before) ValidateMusic(music, ctx);
    if (ctx.errorCount() != before) return;
    const int64_t frames = MusicFrames(music);
    // The callback captures copies of the description and name, because it runs after these locals
    // are gone. The frame count is fixed here, and the render later gets a span of exactly that
    // length.
    clip = std::make_shared<const AudioClip>(name, frames, true,
                                             [music, name](std::span<float> out) { SynthesizeMusic(music, name, out); });
  } else {
    SoundDescription sound;
    RecordType<SoundDescription>().LoadFields(&sound, doc, ctx, false, {"kind"});
    if (ctx.errorCount() == before) ValidateSound(sound, ctx);
    if (ctx.errorCount() != before) return;
    const int64_t frames = SoundFrames(sound);
    clip = std::make_shared<const AudioClip>(name, frames, false,
                                             [sound, name](std::span<float> out) { SynthesizeSound(sound, name, out); });
  }
  db.AddResource(id, typeid(AudioClip), clip);
}

}  // namespace sky
