/*
 * Turns play, pause and seek calls into voices of the shared mixer's back end and keeps their
 * playback time. Play and SetTime start the source's own voice through StartMainVoice, while
 * PlayOneShot adds independent voices to a list. Beside each voice stand the controls last sent
 * for it, which Sync compares against. Every frame OnUpdate sends changed settings, then lets
 * Advance decide whether a voice goes on or is dropped.
 */
#include "host/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/engine/engine.h"

namespace host {

namespace {

AudioBackend& Backend() { return AudioMixer::Shared().Backend(); }

// Counts up from 1 for all sources together, which leaves 0 free to mean no voice.
VoiceHandle NextVoice() {
  static VoiceHandle last = 0;
  return ++last;
}

}  // namespace

// Muting sends volume 0 but does not stop the voice, so its time goes on. Otherwise the factors
// multiply: volume 0.5, scale 0.5 and group gain 0.8 give 0.2.
VoiceControls AudioSource::Controls(float volumeScale, bool loops, bool paused) const {
  const float gain = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
  return {mute ? 0.0f : volume * volumeScale * gain, EffectivePitch(), loops, paused};
}

float AudioSource::EffectivePitch() const {
  return outputAudioMixerGroup ? pitch * outputAudioMixerGroup->EffectivePitch() : pitch;
}

void AudioSource::Sync(VoiceHandle voice, const VoiceControls& wanted, VoiceControls& sent) {
  if (wanted == sent) return;
  sent = wanted;
  Backend().VoiceChanged(voice, wanted);
}

bool AudioSource::Advance(VoiceHandle voice, const AudioClip& clip, bool loops, float step, float& time) {
  const VoiceProgress progress = Backend().Progress(voice);
  switch (progress.state) {
    case VoiceProgress::State::Playing:
      time = progress.time;
      return true;
    case VoiceProgress::State::Ended:
      return false;
    case VoiceProgress::State::Untracked:
      break;
  }
  time += step;
  if (time < clip.Length()) return true;
  // A looping clip without length ends here, since fmod by zero would give NaN. Otherwise the
  // overshoot is kept: 2.1 s into a 2 s clip becomes 0.1 s.
  if (!loops || clip.Length() <= 0.0f) return false;
  time = std::fmod(time, clip.Length());
  return true;
}

void AudioSource::EndMainVoice() {
  Backend().VoiceStopped(voice_);
  voice_ = 0;
  playingClip_.reset();
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
}

void AudioSource::Play() {
  if (!clip) return;
  paused_ = false;
  ++playCount_;
  playingClip_ = clip;
  StartMainVoice(std::exchange(startTime_, 0.0f));
}

void AudioSource::StartMainVoice(float startTime) {
  if (voice_ != 0) Backend().VoiceStopped(voice_);
  voice_ = NextVoice();
  time_ = startTime;
  playing_ = true;
  sent_ = Controls(1.0f, loop, paused_);
  Backend().VoiceStarted(voice_, *playingClip_, sent_, startTime);
}

void AudioSource::SetTime(float seconds) {
  const std::shared_ptr<AudioClip>& of = playing_ ? playingClip_ : clip;
  const float length = of ? of->Length() : 0.0f;
  // The inner max keeps the upper bound from falling below 0, as clamp requires.
  const float time = std::clamp(seconds, 0.0f, std::max(length, 0.0f));
  if (!playing_) {
    startTime_ = time;
    return;
  }
  // The voice is started again from there: back ends know no seeking.
  StartMainVoice(time);
}

void AudioSource::Stop() {
  if (!playing_ && oneShots_.empty()) return;
  if (playing_) EndMainVoice();
  for (const OneShot& shot : oneShots_) Backend().VoiceStopped(shot.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  // One-shots play on through a pause: their controls are sent as not paused.
  Sync(voice_, Controls(1.0f, loop, true), sent_);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Sync(voice_, Controls(1.0f, loop, false), sent_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  ++playCount_;
  // One-shots never loop, whatever the source's own clip does.
  OneShot shot{std::move(oneShot), volumeScale, 0.0f, NextVoice(), Controls(volumeScale, false, false)};
  // Must come before the move below, which empties shot.clip.
  Backend().VoiceStarted(shot.voice, *shot.clip, shot.sent, 0.0f);
  oneShots_.push_back(std::move(shot));
}

void AudioSource::OnUpdate() {
  // Most of a scene's sources are silent most of the time.
  if (!playing_ && oneShots_.empty()) return;
  // A negative pitch counts as 0, so time kept here never runs backwards; 0.02 s at pitch 1.5 is a
  // step of 0.03 s.
  const float step = Engine::Current().Time().DeltaTime() * std::max(EffectivePitch(), 0.0f);
  if (playing_) {
    Sync(voice_, Controls(1.0f, loop, paused_), sent_);
    if (!paused_ && !Advance(voice_, *playingClip_, loop, step, time_)) EndMainVoice();
  }
  std::erase_if(oneShots_, [&](OneShot& shot) {
    Sync(shot.voice, Controls(shot.volumeScale, false, false), shot.sent);
    if (Advance(shot.voice, *shot.clip, false, step, shot.time)) return false;
    Backend().VoiceStopped(shot.voice);
    return true;
  });
}

}  // namespace host
