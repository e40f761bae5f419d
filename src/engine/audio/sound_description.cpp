/*
 * Lists the fields of the tone, layer and music voice records for reflection, and registers the
 * sound and music types by name. A layer and a music voice each take in SoundTone as their base
 * and then add their own fields. The envelope and the two description records list their fields in
 * the header.
 */
#include "engine/audio/sound_description.h"

namespace sky {

void SoundTone::Reflect(TypeBuilder<SoundTone>& t) {
  t.Field("waveform", &SoundTone::waveform).Field("volume", &SoundTone::volume).Field("pan", &SoundTone::pan);
  t.Field("dutyCycle", &SoundTone::dutyCycle).Field("lowpass", &SoundTone::lowpass);
  t.Field("lowpassEnd", &SoundTone::lowpassEnd).Field("highpass", &SoundTone::highpass);
  t.Field("vibratoRate", &SoundTone::vibratoRate).Field("vibratoDepth", &SoundTone::vibratoDepth);
  t.Field("sweepTime", &SoundTone::sweepTime).Field("envelope", &SoundTone::envelope);
}

void SoundLayer::Reflect(TypeBuilder<SoundLayer>& t) {
  t.Base<SoundTone>();
  t.Field("frequency", &SoundLayer::frequency).Field("frequencyEnd", &SoundLayer::frequencyEnd);
  t.Field("duration", &SoundLayer::duration).Field("delay", &SoundLayer::delay);
}

void MusicVoice::Reflect(TypeBuilder<MusicVoice>& t) {
  t.Base<SoundTone>();
  // Only the notes are marked required; gate and pitchSweep have defaults in the struct.
  t.Field("notes", &MusicVoice::notes, kFieldRequired).Field("gate", &MusicVoice::gate);
  t.Field("pitchSweep", &MusicVoice::pitchSweep);
}

void RegisterSoundDescriptionTypes(TypeRegistry& registry) {
  registry.Register<SoundEnvelope>("SoundEnvelope");
  registry.Register<SoundTone>("SoundTone");
  registry.Register<SoundLayer>("SoundLayer");
  registry.Register<SoundDescription>("SoundDescription");
  registry.Register<MusicVoice>("MusicVoice");
  registry.Register<MusicDescription>("MusicDescription");
}

}  // namespace sky
