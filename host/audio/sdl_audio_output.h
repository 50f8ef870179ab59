#pragma once

#include <memory>

#include "host/backend/sdl_audio.h"

namespace host {

class SoftwareMixer;
class AudioBackend;

// The game's sound for a real run: a software mixer pulled by the audio device, installed
// as the audio model's back end while open. Without a device the game runs on the silent
// back end, as it does in tests.
class SdlAudioOutput {
 public:
  SdlAudioOutput();
  ~SdlAudioOutput();
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // False, with the reason logged, when no device opens; nothing changes then.
  bool Open(const AudioDeviceOptions& options = {});
  // Puts the silent back end back (if ours is still the one in use), then closes the device.
  void Close();
  bool IsOpen() const { return device_.IsOpen(); }
  // Holds the device's output, e.g. while the application is paused.
  void SetPaused(bool paused) { device_.SetPaused(paused); }

 private:
  std::unique_ptr<SoftwareMixer> mixer_;
  SdlAudioDevice device_;
  const AudioBackend* installed_ = nullptr;
};

}  // namespace host
