#pragma once

#include <memory>

namespace host {

class AudioSource;
class AudioClip;

// What actually makes sound. The mixer tells it when a voice starts, stops, pauses or
// resumes; the silent back end (tests, headless runs) does nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void VoiceStarted(const AudioSource& source, const AudioClip& clip, bool oneShot) = 0;
  virtual void VoiceStopped(const AudioSource& source) = 0;
  virtual void VoicePaused(const AudioSource& source, bool paused) = 0;
};

class SilentAudioBackend : public AudioBackend {
 public:
  void VoiceStarted(const AudioSource&, const AudioClip&, bool) override {}
  void VoiceStopped(const AudioSource&) override {}
  void VoicePaused(const AudioSource&, bool) override {}
};

// The front every audio source plays through; the back end can be swapped (the SDL one
// when a device is there).
class AudioMixer {
 public:
  static AudioMixer& Shared();
  AudioBackend& Backend() { return *backend_; }
  void SetBackend(std::unique_ptr<AudioBackend> backend);

 private:
  std::unique_ptr<AudioBackend> backend_ = std::make_unique<SilentAudioBackend>();
};

}  // namespace host
