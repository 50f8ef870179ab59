#pragma once

#include <cstdint>

#include "host/audio/audio_source.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace Morvane::Library::SoundSystem {

// A sound object: registers the audio source of its object with a player under the id
// written after the first '$' of the object's name ("coin$15" is id 15; a name without
// '$' is read whole). A name without a readable id is a warning and keeps `idSound`.
class SoundComponent : public host::Component {
 public:
  static constexpr char ID_NAME_SEPARATOR = '$';

  bool audoGrab = true;
  bool autoLoad = true;
  int32_t idSound = 0;

  // Takes the source, reads the id, registers and, with autoLoad, loads the clip.
  void GrabSound();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  virtual void AddSoundToManager() = 0;
  virtual void RemoveSoundFromManager() = 0;
  virtual void LoadSoundInRam() = 0;
  virtual void UnloadSoundFromRam() = 0;

  host::Ref<host::AudioSource> audioSource;

 private:
  bool grabbed_ = false;
};

class SoundFxComponent : public SoundComponent {
 public:
  bool PlayAsOneShot = false;
  // Authoring aid: set it and edit the settings to hear the sound once.
  bool PlayIt = false;
  host::Ref<host::AudioSource> myAudioSource;

  // Run by the scene editor after the component's settings were edited; the game never
  // calls it. With PlayIt set: clears it, takes the object's audio source when none is
  // held yet, and plays its clip once as a one-shot.
  void OnSettingsEdited();

 protected:
  void AddSoundToManager() override;
  void RemoveSoundFromManager() override;
  void LoadSoundInRam() override;
  void UnloadSoundFromRam() override;
};

class BgmComponent : public SoundComponent {
 protected:
  void AddSoundToManager() override;
  void RemoveSoundFromManager() override;
  void LoadSoundInRam() override;
  void UnloadSoundFromRam() override;
};

}  // namespace Morvane::Library::SoundSystem
