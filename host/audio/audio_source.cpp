#include "host/audio/audio_source.h"

#include <algorithm>

#include "host/audio/audio_mixer.h"
#include "host/engine/engine.h"

namespace host {

void AudioSource::Play() {
  if (!clip) return;
  time_ = 0.0f;
  playing_ = true;
  paused_ = false;
  ++playCount_;
  AudioMixer::Shared().Backend().VoiceStarted(*this, *clip, false);
}

void AudioSource::Stop() {
  if (!playing_ && oneShots_.empty()) return;
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
  AudioMixer::Shared().Backend().VoiceStopped(*this);
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  AudioMixer::Shared().Backend().VoicePaused(*this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioMixer::Shared().Backend().VoicePaused(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  ++playCount_;
  AudioMixer::Shared().Backend().VoiceStarted(*this, *oneShot, true);
  oneShots_.push_back({std::move(oneShot), volumeScale, 0.0f});
}

void AudioSource::OnUpdate() {
  const float step = Engine::Current().Time().DeltaTime() * std::max(pitch, 0.0f);
  if (playing_ && !paused_ && clip) {
    time_ += step;
    if (time_ >= clip->Length()) {
      if (loop && clip->Length() > 0.0f) {
        while (time_ >= clip->Length()) time_ -= clip->Length();
      } else {
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  for (auto& shot : oneShots_) shot.time += step;
  std::erase_if(oneShots_, [](const OneShot& shot) { return shot.time >= shot.clip->Length(); });
}

}  // namespace host
