/*
 * Carries the on/off states of the effects and music players from one run to the next.
 * InitSoundsVolumeState pushes the stored states into the players and then listens, so later
 * changes flow back to the store through the two callbacks.
 */
#include "foundation/sound/sounds_volume_state_storer.h"

#include "foundation/sound/sound_managers.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"

namespace Morvane::Library::SoundSystem {

using Morvane::Persistency::JData;

void SoundsVolumeStateStorerMonos::InitSoundsVolumeState() {
  Sounder::Fx().SetVolumeState(JData::LoadEnum(PGKeys::FxVolumeState, VolumeState::On));
  Sounder::Bgm().SetVolumeState(JData::LoadEnum(PGKeys::BgmVolumeState, VolumeState::On));
  // Listeners only after the loaded states are applied, so loading never writes.
  if (subscribed_) return;
  // A repeated call applies the stored states again but adds no second pair of listeners.
  subscribed_ = true;
  Sounder::Fx().AddVolumeStateListener(VolumeStateListener::Bind<&SoundsVolumeStateStorerMonos::FxStateChanged>(this));
  Sounder::Bgm().AddVolumeStateListener(VolumeStateListener::Bind<&SoundsVolumeStateStorerMonos::BgmStateChanged>(this));
}

void SoundsVolumeStateStorerMonos::FxStateChanged(VolumeState state) {
  JData::SaveEnum(PGKeys::FxVolumeState, state, true);
}

void SoundsVolumeStateStorerMonos::BgmStateChanged(VolumeState state) {
  JData::SaveEnum(PGKeys::BgmVolumeState, state, true);
}

void SoundsVolumeStateStorerMonos::OnDestroy() {
  MonoStrange::OnDestroy();
  // The delegates hold this object's address, so they must be removed before it goes; without a
  // prior init there is nothing to remove.
  if (!subscribed_) return;
  Sounder::Fx().RemoveVolumeStateListener(VolumeStateListener::Bind<&SoundsVolumeStateStorerMonos::FxStateChanged>(this));
  Sounder::Bgm().RemoveVolumeStateListener(VolumeStateListener::Bind<&SoundsVolumeStateStorerMonos::BgmStateChanged>(this));
}

}  // namespace Morvane::Library::SoundSystem
