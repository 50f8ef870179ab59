#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "host/backend/mix_source.h"

namespace host {

struct AudioDeviceOptions {
  int sampleRate = 48000;
  int bufferFrames = 1024;
  // Empty: SDL's own choice (or $SDL_AUDIODRIVER). "dummy" pulls samples at the real pace
  // without a sound card, for headless runs.
  std::string driver;
  // How long a sound server may take to answer before the game goes on silent: one that
  // accepts the connection and never answers would otherwise hold the start for half a
  // minute.
  std::chrono::milliseconds answerTimeout{1000};
};

// The default audio output, pulling float stereo from a mix source on SDL's audio thread.
// Without a device the game simply runs silent.
class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() { Close(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the output and starts pulling from `source`, which must outlive the device or
  // its Close. False, with the reason logged, when there is no usable device or it did not
  // open within the options' time-out; a late one is closed as soon as it opens.
  bool Open(MixSource& source, const AudioDeviceOptions& options = {});
  // Stops the pulling; once it returns the source is never called again.
  void Close();
  bool IsOpen() const { return device_ != 0; }
  int SampleRate() const { return sampleRate_; }
  // Holds the output, e.g. while the application is paused.
  void SetPaused(bool paused);

 private:
  static void Callback(void* device, uint8_t* stream, int bytes);

  MixSource* source_ = nullptr;
  uint32_t device_ = 0;
  int sampleRate_ = 0;
  bool subsystemStarted_ = false;
};

}  // namespace host
