/*
 * Plays or stops the referenced particle system, by direct call or through two switches polled
 * each frame; without an emitter nothing happens.
 */
#include "gameplay/views/confetti_explosion_view.h"

void ConfettiExplosionView::PlayConfettiExplosion() {
  if (host::ParticleSystem* emitter = particle.Get()) emitter->Play();
}

void ConfettiExplosionView::OnUpdate() {
  host::ParticleSystem* emitter = particle.Get();
  if (PLAY_PARTICLE_NOW) {
    PLAY_PARTICLE_NOW = false;
    if (emitter != nullptr && !emitter->IsPlaying()) emitter->Play();
  }
  // Handled after play, so raising both switches in one frame ends with a stop.
  if (STOP_PARTICLE_NOW) {
    STOP_PARTICLE_NOW = false;
    if (emitter != nullptr) emitter->Stop();
  }
}
