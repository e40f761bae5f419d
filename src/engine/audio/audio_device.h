#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sky {

class AudioMixer;

// The sound card, fed from the main thread with queued samples (no callback thread): each Pump
// tops the queue up to about 60 ms of sound. Opens SDL's default output in the mix format
// (SDL converts when the hardware differs); in the browser, an OpenAL stream on Web Audio
// (web_audio_device.cpp), silent until the user's first gesture.
class AudioDevice {
 public:
  static constexpr float kQueueSeconds = 0.06f;
  static constexpr float kMaxBlockSeconds = 0.2f;  // the most one Pump mixes after a stall

  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // False with a reason when there is no usable output. Where nothing on the machine could make
  // sound (see ChooseAudioOutput), no driver is tried and no sound library is loaded.
  bool Open(std::string& error);
  // Which driver opened, and what made it worth trying, for the log.
  const std::string& description() const { return description_; }
  void Close();
  bool isOpen() const { return device_ != 0; }
  // Called from inside a user's gesture (Platform::userGesture): lets an output that waits for
  // one start playing. Desktop outputs play from the start.
  void Resume();

  // Mixes what the queue lacks and queues it.
  void Pump(AudioMixer& mixer);
  // Frames waiting in the queue.
  int queuedFrames() const;

 private:
  uint32_t device_ = 0;
  std::vector<float> block_;
  std::string description_;
};

}  // namespace sky
