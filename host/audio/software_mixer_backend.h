#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "host/audio/audio_mixer.h"
#include "host/backend/software_mixer.h"

namespace host {

// Plays the audio model's voices on a software mixer. A clip sounds from
// assets/sounds/<clip name>.wav, read and converted to the mixer's rate once, when it is
// loaded into memory or else at its first play; a clip without a usable file is a warning, once, and then plays silent (timed by
// its source). The mixer must outlive the back end.
class SoftwareMixerBackend : public AudioBackend {
 public:
  explicit SoftwareMixerBackend(SoftwareMixer& mixer) : mixer_(mixer) {}
  // Silences every voice it started, so a swapped-out back end leaves nothing behind.
  ~SoftwareMixerBackend() override;
  SoftwareMixerBackend(const SoftwareMixerBackend&) = delete;
  SoftwareMixerBackend& operator=(const SoftwareMixerBackend&) = delete;

  void Prepare(const AudioClip& clip) override;
  void VoiceStarted(VoiceHandle voice, const AudioClip& clip, const VoiceControls& controls,
                    float startTime) override;
  void VoiceChanged(VoiceHandle voice, const VoiceControls& controls) override;
  void VoiceStopped(VoiceHandle voice) override;
  VoiceProgress Progress(VoiceHandle voice) override;

 private:
  // The clip's sound, or nothing when it has no usable file.
  std::shared_ptr<const MixerClip> Sound(const std::string& clipName);

  SoftwareMixer& mixer_;
  std::unordered_map<std::string, std::shared_ptr<const MixerClip>> sounds_;  // null: no usable file
  std::unordered_map<VoiceHandle, VoiceId> voices_;
};

}  // namespace host
