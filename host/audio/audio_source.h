#pragma once

#include <memory>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_mixer.h"
#include "host/scene/component.h"

namespace host {

// The settings of a source that a play may change. A source carries them as its own
// fields; the sound system keeps values of this kind to put on a source before a play.
struct AudioSourceSettings {
  int priority = 128;
  float volume = 1.0f;
  float pitch = 1.0f;
  float panStereo = 0.0f;
  float spatialBlend = 0.0f;
  float reverbZoneMix = 1.0f;
  bool mute = false;
  bool loop = false;
  bool bypassEffects = false;
  bool bypassListenerEffects = false;
  bool bypassReverbZones = false;
};

// How a source fades with distance; the desktop mixer plays every voice in 2D, so it is
// kept and copied but not heard.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

// A component that plays clips: its own clip (Play restarts it) and overlapping
// one-shots, each a voice of the audio back end. Settings changed while a voice sounds
// reach it on the next frame. Playback time is what the back end reports; a back end that
// does not track the voice leaves the source to advance it with the scaled frame time
// times the pitch. A clip that is not looping stops at its end.
class AudioSource : public Component, public AudioSourceSettings {
 public:
  // A source that never ran its hooks (its object never active) may still have started
  // voices; none outlives it.
  ~AudioSource() override { Stop(); }

  std::shared_ptr<AudioClip> clip;
  // The mixer stage the source's voices go through; none: straight out.
  std::shared_ptr<const AudioMixerGroup> outputAudioMixerGroup;
  // How a 3D sound fades with the listener's distance and shifts with their motion. The
  // desktop mixer plays every voice as 2D, so these are kept and copied, not heard.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  float dopplerLevel = 1.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  // Starts the clip from the playback time set last (then from its start again).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  float Time() const { return time_; }
  // Seconds into the clip, held within it: a playing clip goes on from there, a stopped
  // one starts there at its next Play.
  void SetTime(float seconds);
  // One-shots still sounding.
  size_t OneShotsPlaying() const { return oneShots_.size(); }
  // Plays started on this source, one-shots included (diagnostics and tests).
  int PlayCount() const { return playCount_; }

 protected:
  void OnUpdate() override;
  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale;
    float time;
    VoiceHandle voice;
    VoiceControls sent;
  };

  VoiceControls Controls(float volumeScale, bool loops, bool paused) const;
  // The source's pitch with its mixer group's applied.
  float EffectivePitch() const;
  void StartMainVoice(float startTime);
  // Hands changed settings to the back end.
  static void Sync(VoiceHandle voice, const VoiceControls& wanted, VoiceControls& sent);
  // Moves `time` on by the back end's report or, untracked, by `step`; false once over.
  static bool Advance(VoiceHandle voice, const AudioClip& clip, bool loops, float step, float& time);
  void EndMainVoice();

  VoiceHandle voice_ = 0;  // the own clip's voice while playing
  std::shared_ptr<AudioClip> playingClip_;  // what that voice plays, even if `clip` changes
  VoiceControls sent_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  float startTime_ = 0.0f;  // where the next Play starts
  int playCount_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace host
