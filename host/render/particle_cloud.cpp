/*
 * Ages particles handed in by code and draws each living one as a square.
 */
#include "host/render/particle_cloud.h"

#include <algorithm>

#include "host/backend/draw_list.h"
#include "host/engine/engine.h"
#include "host/scene/transform.h"

namespace host {

void ParticleCloud::SetParticles(const std::vector<Particle>& particles, int count) {
  // The smallest limit wins: 50 particles, a count of 80 and a maximum of 30 keep 30. A negative
  // count becomes 0 before the cast, which would otherwise make it huge.
  const size_t kept = std::min({particles.size(), static_cast<size_t>(count < 0 ? 0 : count),
                                static_cast<size_t>(maxParticles_)});
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(kept));
}

void ParticleCloud::OnUpdate() {
  if (!playing_) return;
  const float dt = Engine::Current().Time().DeltaTime();
  for (Particle& p : particles_) p.remainingLifetime -= dt;
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

void ParticleCloud::Render(const WorldView& view, DrawList& list, RenderScratch&) const {
  const Transform& transform = GetTransform();
  const float scale = transform.LossyScale().x;
  for (const Particle& p : particles_) {
    // SetParticles accepts particles already expired, and a stopped cloud does not sweep them out.
    if (p.remainingLifetime <= 0.0f) continue;
    const float size = p.startSize * scale * view.PixelsPerUnit();
    ShapeCommand square;
    square.box = Rect::FromCenter(view.ToCanvas(transform.TransformPoint(p.position)), {size, size});
    square.color = p.startColor.ToColor();
    list.Add(square);
  }
}

}  // namespace host
