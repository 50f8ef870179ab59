/*
 * Handles the character's contact with a coin: sound, sparkle, wallet, then the coin's return to
 * the pool. The pool and the sparkle are looked up on creation, and the pool again at a pick-up if
 * it was not found then.
 */
#include "gameplay/coins/coins_collector_monos.h"

#include "characters/wallets/soft_currency_wallet_model.h"
#include "registry/pg_sig.h"
#include "foundation/sound/sound_managers.h"
#include "foundation/sound/sound_parameters.h"
#include "gameplay/zones/pond_holder.h"
#include "host/render/particle_system.h"
#include "host/scene/scene_object.h"

using Morvane::Library::SoundSystem::SoundParameters;
using Morvane::Library::SoundSystem::Sounder;

float CoinsCollectorMonos::getRandomPichForCoinsPickupSound() {
  switch (hrPitch.Choose()) {
    case 1: return pitch1;
    case 2: return pitch2;
    default: return pitch3;
  }
}

void CoinsCollectorMonos::OnCreate() {
  if (PondHolder::Istance() != nullptr) _coinsPond = PondHolder::Istance()->ParkingZonePond;
  // An object without children simply has no sparkle, and the pick-up works without it.
  if (Object().ChildCount() > ParticleFicoOrder) {
    _pickParticle = Object().Child(ParticleFicoOrder).GetComponent<host::ParticleSystem>();
  }
}

void CoinsCollectorMonos::OnTriggerEnter2D(host::BoxCollider2D& other) {
  // Triggers on other layers, such as 14, are ignored.
  if (other.Object().Layer() != CoinsLayer) return;
  Sounder::Fx().PlayParameterized(PickupSound, SoundParameters().SetPitch(getRandomPichForCoinsPickupSound()));
  if (host::ParticleSystem* sparkle = _pickParticle.Get()) sparkle->Play();
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  wallet.Deposit(static_cast<float>(CoinsEarned));
  // Fired after the deposit so that the view receives the new balance: 10 coins before the pick-up
  // are shown as 11.
  pgSIG::Pennox().UpdateSoftCurrencyInView.Fire(wallet.GetBalance(), ShowCurrencyMode::SHOW_ANIM_YES_ALL_IN_ONE);
  if (!_coinsPond) _coinsPond = PondHolder::Pond();
  // Despawned last, because the coin's object comes from the collider still being handled.
  _coinsPond->Despawn(other.Object());
}
