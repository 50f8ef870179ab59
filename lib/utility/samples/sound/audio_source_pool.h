#pragma once

#include <list>

#include "host/audio/audio_source.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"

namespace Kovra::Examples::xSound::G4523 {

using AudioSourceList = std::list<host::Ref<host::AudioSource>>;

// The source a pool hands out when it can do so without cutting anything off: the first
// live one that is not playing, else the first live one that does not loop; the end of
// the list when there is neither. Both pools of the sound manager pick this way first.
AudioSourceList::iterator FindIdleSource(AudioSourceList& sources);

// A plain pool of sources, least recently handed out first, without the manager's
// settings, notifiers or activation.
class AudioSourcePool {
 public:
  // count sources on children "AudioSource0", "AudioSource1", … at the parent's position,
  // or all on the parent itself.
  AudioSourcePool(int count, host::SceneObject& parent, bool createAsSeparateGameObjects);

  // FindIdleSource's pick, else the oldest entry, live or not (then none comes back); the
  // entry moves to the end of the list.
  host::AudioSource* getAudioSource();
  // Kept for callers; the pool has no volume of its own.
  void setVolume(float) {}
  // Takes every source's clip; what is playing is not stopped.
  void FreeResources();

 private:
  AudioSourceList audioSources;
};

}  // namespace Kovra::Examples::xSound::G4523
