#pragma once

#include <cstdint>
#include <unordered_map>

#include "foundation/sound/sound_players.h"
#include "host/audio/audio_source.h"
#include "host/scene/ref.h"
#include "host/util/event.h"

namespace Morvane::Library::SoundSystem::Implemetation {

// The on/off state both players keep alike: it gates their new plays, and each change of
// it, and only a change, is told to the listeners.
template <class Player>
class VolumeGatedPlayer : public Player {
 public:
  void AddVolumeStateListener(const VolumeStateListener& listener) override { OnVolumeStateChanged.Add(listener); }
  void RemoveVolumeStateListener(const VolumeStateListener& listener) override { OnVolumeStateChanged.Remove(listener); }
  void SetVolumeState(VolumeState volumeState) override {
    if (volumeState == playerVolumeState) return;
    playerVolumeState = volumeState;
    OnVolumeStateChanged.Raise(volumeState);
  }
  void ToggleVolumeState() override {
    SetVolumeState(playerVolumeState == VolumeState::On ? VolumeState::Off : VolumeState::On);
  }
  VolumeState GetVolumeState() const override { return playerVolumeState; }

 protected:
  bool PlaysAllowed() const { return playerVolumeState == VolumeState::On; }

 private:
  VolumeState playerVolumeState = VolumeState::On;
  host::Event<VolumeState> OnVolumeStateChanged;
};

// The effects player. Registrations hold weak references: a source whose object is gone
// counts as not registered.
class FxManager : public VolumeGatedPlayer<IFxPlayer> {
 public:
  struct SoundFxHolder {
    SoundFxHolder(host::AudioSource& source, bool oneShot);
    host::Ref<host::AudioSource> audioSource;
    SoundParameters defaultParameters;
    bool playAsOneShot;
  };

  static FxManager& GetPlayer();

  static void AddSoundFx(int32_t idSound, host::AudioSource& audioSource, bool playAsOneShot);
  static void RemoveSoundFx(int32_t idSound);
  // False, with the warning "SoundFx '{id}' not found!", for an id not registered.
  static bool CheckSoundExists(int32_t idSound);

  void LoadInMemory(int32_t idSound) override;
  void UnloadFromMemory(int32_t idSound) override;
  // The source's current settings become its defaults, then it plays with them.
  void Play(int32_t idSound) override;
  void PlayParameterized(int32_t idSound, const SoundParameters& soundParameters) override;
  void Stop(int32_t idSound) override;
  void Pause(int32_t idSound) override;
  void UnPause(int32_t idSound) override;

 private:
  static std::unordered_map<int32_t, SoundFxHolder>& SoundFxs();
  static host::AudioSource* Source(int32_t idSound);
  void PlayWith(SoundFxHolder& holder, const SoundParameters& parameters);
};

// The music player: one piece in play at a time.
class BgmManager : public VolumeGatedPlayer<IBgmPlayer> {
 public:
  static BgmManager& GetPlayer();

  static void AddBgm(int32_t idSound, host::AudioSource& audioSource);
  static void RemoveBgm(int32_t idSound);

  void LoadInMemory(int32_t idSound) override;
  void UnloadFromMemory(int32_t idSound) override;
  // Stops the current piece and makes this one current; it only sounds while the state
  // is On, yet counts as in play either way.
  void Play(int32_t idSound) override;
  void Stop() override;
  void Pause() override;
  void UnPause() override;
  bool AnyInPlay() const override { return anyBgmInPlay; }

 private:
  static std::unordered_map<int32_t, host::Ref<host::AudioSource>>& Bgms();
  static host::AudioSource* Source(int32_t idSound);

  host::Ref<host::AudioSource> inPlayBgm;
  bool anyBgmInPlay = false;
};

}  // namespace Morvane::Library::SoundSystem::Implemetation

namespace Morvane::Library::SoundSystem {

// Game code plays sounds by id only: Sounder::Fx().Play(15).
class Sounder {
 public:
  static IFxPlayer& Fx() { return Implemetation::FxManager::GetPlayer(); }
  static IBgmPlayer& Bgm() { return Implemetation::BgmManager::GetPlayer(); }
};

// A handle on one effect id.
class Fx {
 public:
  constexpr explicit Fx(int32_t id) : _id(id) {}
  int32_t Id() const { return _id; }
  void LoadInMemory() const { Sounder::Fx().LoadInMemory(_id); }
  void UnloadFromMemory() const { Sounder::Fx().UnloadFromMemory(_id); }
  void Play() const { Sounder::Fx().Play(_id); }
  void PlayParameterized(const SoundParameters& parameters) const { Sounder::Fx().PlayParameterized(_id, parameters); }
  void Stop() const { Sounder::Fx().Stop(_id); }
  void Pause() const { Sounder::Fx().Pause(_id); }
  void UnPause() const { Sounder::Fx().UnPause(_id); }

 private:
  int32_t _id;
};

}  // namespace Morvane::Library::SoundSystem
