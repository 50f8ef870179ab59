/*
 * Maps the audio model's voice handles to voices of a software mixer and caches loaded sounds by
 * clip name. VoiceStarted gets its sound through Sound, plays it and records the mixer's id in
 * voices_, where the later calls look it up. A handle without an entry is ignored, or gets a
 * default VoiceProgress from Progress.
 */
#include "host/audio/software_mixer_backend.h"

#include "host/audio/audio_clip.h"
#include "host/log/log.h"
#include "host/resources/resources.h"

namespace host {

namespace {

VoiceSettings Settings(const VoiceControls& controls) {
  return {.volume = controls.volume, .pitch = controls.pitch, .loop = controls.loop, .paused = controls.paused};
}

}  // namespace

SoftwareMixerBackend::~SoftwareMixerBackend() {
  for (const auto& [handle, voice] : voices_) mixer_.Stop(voice);
}

std::shared_ptr<const MixerClip> SoftwareMixerBackend::Sound(const std::string& clipName) {
  if (const auto known = sounds_.find(clipName); known != sounds_.end()) return known->second;
  std::shared_ptr<const MixerClip> sound;
  const std::string file = "sounds/" + clipName + ".wav";
  if (const auto path = Resources::Resolve(file)) {
    sound = mixer_.LoadWav(*path);  // the mixer says why when it cannot
  } else {
    Log::Warning("Audio: no sound file " + file + "; the clip plays silent", clipName);
  }
  // A null result is stored as well, so a clip without a usable file is looked up and warned about
  // once, not at every play.
  sounds_.emplace(clipName, sound);
  return sound;
}

void SoftwareMixerBackend::Prepare(const AudioClip& clip) { Sound(clip.Name()); }

void SoftwareMixerBackend::VoiceStarted(VoiceHandle voice, const AudioClip& clip, const VoiceControls& controls,
                                        float startTime) {
  auto sound = Sound(clip.Name());
  if (!sound) return;
  const VoiceId id = mixer_.Play(std::move(sound), Settings(controls), startTime);
  // A play the mixer turns down leaves no entry, so later calls for this handle change nothing.
  if (id.Valid()) voices_.insert_or_assign(voice, id);
}

void SoftwareMixerBackend::VoiceChanged(VoiceHandle voice, const VoiceControls& controls) {
  const auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  mixer_.SetVolume(found->second, controls.volume);
  mixer_.SetPitch(found->second, controls.pitch);
  mixer_.SetLoop(found->second, controls.loop);
  mixer_.SetPaused(found->second, controls.paused);
}

void SoftwareMixerBackend::VoiceStopped(VoiceHandle voice) {
  const auto found = voices_.find(voice);
  // Also the normal case after a voice ran out: Progress has erased the entry by the time the
  // source reports the stop.
  if (found == voices_.end()) return;
  mixer_.Stop(found->second);
  voices_.erase(found);
}

VoiceProgress SoftwareMixerBackend::Progress(VoiceHandle voice) {
  const auto found = voices_.find(voice);
  if (found == voices_.end()) return {};
  if (mixer_.IsPlaying(found->second)) {
    return {VoiceProgress::State::Playing, static_cast<float>(mixer_.Time(found->second))};
  }
  // The entry goes with the first report of the end, so Ended is returned once per voice.
  voices_.erase(found);
  return {VoiceProgress::State::Ended};
}

}  // namespace host
