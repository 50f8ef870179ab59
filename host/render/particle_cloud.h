#pragma once

#include <vector>

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/renderer.h"

namespace host {

// A particle system whose particles are set from code rather than emitted: each is a
// square of its size at its position (in the object's space), drawn while its remaining
// lifetime lasts. Playing ages the particles by the frame time; stopped, they stay.
class ParticleCloud : public Renderer {
 public:
  struct Particle {
    Vec3 position;
    float remainingLifetime = 0.0f;
    float startSize = 1.0f;
    Color32 startColor;
    float startLifetime = 0.0f;
  };

  int MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count < 0 ? 0 : count; }
  // Keeps at most MaxParticles of the first `count` given.
  void SetParticles(const std::vector<Particle>& particles, int count);
  const std::vector<Particle>& Particles() const { return particles_; }
  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 protected:
  void OnUpdate() override;

 private:
  std::vector<Particle> particles_;
  int maxParticles_ = 1000;
  bool playing_ = false;
};

}  // namespace host
