#pragma once

#include "host/render/particle_system.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// A confetti burst. The two switches let a tuning screen or the scene trigger it by hand;
// each is lowered once acted on.
class ConfettiExplosionView : public host::Component {
 public:
  host::Ref<host::ParticleSystem> particle;
  bool PLAY_PARTICLE_NOW = false;
  bool STOP_PARTICLE_NOW = false;

  void PlayConfettiExplosion();

 protected:
  void OnUpdate() override;
};
