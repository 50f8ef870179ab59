/*
 * Ties the life of a sound object to its entry in a player's table. The base class runs the
 * sequence and the two subclasses direct each step to the effects or the music player.
 * Registration comes before loading and unloading before removal, because the players find the
 * clip through the table by id.
 */
#include "foundation/sound/sound_components.h"

#include <string>

#include "foundation/helpers/int_text.h"
#include "foundation/sound/sound_managers.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"

namespace Morvane::Library::SoundSystem {

void SoundComponent::OnCreate() {
  if (audoGrab) GrabSound();
}

void SoundComponent::GrabSound() {
  audioSource = GetComponent<host::AudioSource>();
  const std::string& name = Object().Name();
  const size_t separator = name.find(ID_NAME_SEPARATOR);
  // In "coin$15" the separator is at 4, so the id text starts at 5.
  const std::string_view idText =
      separator == std::string::npos ? std::string_view(name) : std::string_view(name).substr(separator + 1);
  if (const auto id = Zidovaz::ParseInt32(idText)) {
    idSound = *id;
  } else {
    host::Log::Warning("Nobody sound ID found in go: " + name, name);
  }
  if (!audioSource) {
    host::Log::Warning("Sound object without an audio source: " + name, name);
    return;
  }
  AddSoundToManager();
  // Set only after registration, so an object without a source skips the cleanup in OnDestroy.
  grabbed_ = true;
  if (autoLoad) LoadSoundInRam();
}

void SoundComponent::OnDestroy() {
  if (!grabbed_) return;
  UnloadSoundFromRam();
  RemoveSoundFromManager();
}

void SoundFxComponent::AddSoundToManager() {
  // The one-shot flag is copied into the table here, so changing it later does not affect a
  // registered sound.
  Implemetation::FxManager::AddSoundFx(idSound, *audioSource, PlayAsOneShot);
}
void SoundFxComponent::OnSettingsEdited() {
  if (!PlayIt) return;
  // Clearing the flag first makes it act like a button. The sound plays straight from the source,
  // so it needs no registration and ignores the player's volume state.
  PlayIt = false;
  if (!myAudioSource) myAudioSource = GetComponent<host::AudioSource>();
  if (host::AudioSource* source = myAudioSource.Get(); source != nullptr && source->clip) {
    source->PlayOneShot(source->clip);
  }
}

void SoundFxComponent::RemoveSoundFromManager() { Implemetation::FxManager::RemoveSoundFx(idSound); }
void SoundFxComponent::LoadSoundInRam() { Sounder::Fx().LoadInMemory(idSound); }
void SoundFxComponent::UnloadSoundFromRam() { Sounder::Fx().UnloadFromMemory(idSound); }

void BgmComponent::AddSoundToManager() { Implemetation::BgmManager::AddBgm(idSound, *audioSource); }
void BgmComponent::RemoveSoundFromManager() { Implemetation::BgmManager::RemoveBgm(idSound); }
void BgmComponent::LoadSoundInRam() { Sounder::Bgm().LoadInMemory(idSound); }
void BgmComponent::UnloadSoundFromRam() { Sounder::Bgm().UnloadFromMemory(idSound); }

}  // namespace Morvane::Library::SoundSystem
