#pragma once

#include "foundation/random/human_random.h"
#include "host/render/box_collider_2d.h"
#include "host/render/particle_system.h"  // PickParticle reads the handle inline
#include "host/scene/component.h"
#include "host/scene/ref.h"

class ParkingZonePond;

// Picks up a coin the character touches: a sound at one of three pitches (never the same
// twice in a row), a sparkle, one coin into the wallet.
class CoinsCollectorMonos : public host::Component, public host::TriggerReceiver2D {
 public:
  static constexpr int32_t CoinsEarned = 1;
  static constexpr int32_t ParticleFicoOrder = 0;
  static constexpr int32_t CoinsLayer = 15;
  static constexpr int32_t PickupSound = 15;

  float pitch1 = 0.9f;
  float pitch2 = 1.0f;
  float pitch3 = 1.1f;

  float getRandomPichForCoinsPickupSound();
  void OnTriggerEnter2D(host::BoxCollider2D& other) override;
  host::ParticleSystem* PickParticle() const { return _pickParticle.Get(); }

 protected:
  // The pool and the pick-up sparkle, the particles on the first child.
  void OnCreate() override;

 private:
  host::Ref<ParkingZonePond> _coinsPond;
  host::Ref<host::ParticleSystem> _pickParticle;
  Morvane::Library::HumanRandom<int32_t> hrPitch{1, 2, 3};
};
