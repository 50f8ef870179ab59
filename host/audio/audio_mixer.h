#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace host {

class AudioClip;

// One sound a source has started: its own clip or one of its one-shots. Handles are never
// reused, so a back end can tell a voice that is gone from one that still plays.
using VoiceHandle = uint64_t;

// How a voice should sound right now, as the source's settings say.
struct VoiceControls {
  float volume = 1.0f;  // mute and a one-shot's volume scale already applied
  float pitch = 1.0f;
  bool loop = false;
  bool paused = false;
  friend bool operator==(const VoiceControls&, const VoiceControls&) = default;
};

// What a back end knows of a voice. Untracked: it keeps no such voice (the silent back
// end, a clip without sound, a voice dropped for lack of room), so the source keeps time
// from the clip's length itself. Otherwise the back end's word is what was really heard.
struct VoiceProgress {
  enum class State { Untracked, Playing, Ended };
  State state = State::Untracked;
  float time = 0.0f;  // seconds into the clip, while Playing
};

// What actually makes sound. Sources tell it when a voice starts, changes and stops, and
// ask it every frame how far each voice has got.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // A clip was loaded into memory: the moment to get its sound ready, so that its first
  // play costs nothing.
  virtual void Prepare(const AudioClip& clip) = 0;
  // The voice sounds from startTime seconds into the clip.
  virtual void VoiceStarted(VoiceHandle voice, const AudioClip& clip, const VoiceControls& controls,
                            float startTime) = 0;
  virtual void VoiceChanged(VoiceHandle voice, const VoiceControls& controls) = 0;
  virtual void VoiceStopped(VoiceHandle voice) = 0;
  virtual VoiceProgress Progress(VoiceHandle voice) = 0;
};

// Tests and headless runs: nothing is heard and every voice is timed by its source.
class SilentAudioBackend : public AudioBackend {
 public:
  void Prepare(const AudioClip&) override {}
  void VoiceStarted(VoiceHandle, const AudioClip&, const VoiceControls&, float) override {}
  void VoiceChanged(VoiceHandle, const VoiceControls&) override {}
  void VoiceStopped(VoiceHandle) override {}
  VoiceProgress Progress(VoiceHandle) override { return {}; }
};

// A gain stage of a mixer that sources are routed to: its volume in decibels and its
// pitch scale every voice of the sources routed to it, then those of its parent, up to
// the group with no parent, the mixer's master. At or below kSilenceDb a stage is silent,
// as a mixer's fader at its floor is. Voices take a change on their source's next frame.
class AudioMixerGroup {
 public:
  static constexpr float kSilenceDb = -80.0f;

  explicit AudioMixerGroup(std::string name, std::shared_ptr<const AudioMixerGroup> parent = nullptr)
      : name_(std::move(name)), parent_(std::move(parent)) {}

  const std::string& Name() const { return name_; }
  const std::shared_ptr<const AudioMixerGroup>& Parent() const { return parent_; }
  float VolumeDb() const { return volumeDb_; }
  void SetVolumeDb(float decibels) { volumeDb_ = decibels; }
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }

  // This stage's and its parents' gains multiplied, as a factor of amplitude.
  float Gain() const;
  float EffectivePitch() const;
  static float DecibelsToGain(float decibels);

 private:
  std::string name_;
  std::shared_ptr<const AudioMixerGroup> parent_;
  float volumeDb_ = 0.0f;
  float pitch_ = 1.0f;
};

// The front every audio source plays through; the back end can be swapped (the mixer on
// the audio device when there is one).
class AudioMixer {
 public:
  static AudioMixer& Shared();
  AudioBackend& Backend() { return *backend_; }
  // Nothing restores the silent back end.
  void SetBackend(std::unique_ptr<AudioBackend> backend);

 private:
  std::unique_ptr<AudioBackend> backend_ = std::make_unique<SilentAudioBackend>();
};

}  // namespace host
