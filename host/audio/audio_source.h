#pragma once

#include <memory>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/scene/component.h"

namespace host {

// A component that plays clips: its own clip (Play restarts it) and overlapping
// one-shots. Playback time advances with the scaled frame time times the pitch; a clip
// that is not looping stops at its end.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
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

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  float Time() const { return time_; }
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
  };

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  int playCount_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace host
