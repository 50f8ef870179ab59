#pragma once

#include <cstdint>
#include <vector>

#include "host/math/color.h"
#include "host/math/scalar.h"
#include "host/math/vec3.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/sprite_drawing.h"
#include "host/util/random.h"

namespace host {

// A value picked uniformly between two constants for each particle.
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;

  constexpr MinMax() = default;
  constexpr MinMax(float value) : min(value), max(value) {}
  constexpr MinMax(float low, float high) : min(low), max(high) {}
};

// A number of particles emitted at once when a cycle passes `time`.
struct ParticleBurst {
  float time = 0.0f;
  int minCount = 0;
  int maxCount = 0;
};

// What an emitter does, grouped as scene data sets it. Times are seconds of scaled game
// time, distances world units.
struct ParticleSettings {
  // One cycle of emission; looping starts the next cycle at its end.
  float duration = 5.0f;
  bool looping = true;
  bool playOnEnable = true;
  MinMax startLifetime{5.0f};
  MinMax startSpeed{5.0f};
  MinMax startSize{1.0f};
  // Each particle's colour is picked between these two; equal colours give one colour.
  Color startColor = Color::White();
  Color startColorAlt = Color::White();
  // Multiplies standard gravity (9.81 down the world's y).
  float gravityModifier = 0.0f;
  int maxParticles = 1000;

  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;

  // A cone opening along the object's up axis: particles start on a segment `coneRadius`
  // either side of the object and leave at up to `coneAngle` degrees from up, the farther
  // out the wider, the way a cone's surface spreads.
  float coneAngle = 25.0f;
  float coneRadius = 1.0f;

  // Colour and size multipliers from birth to death.
  Color colorAtBirth = Color::White();
  Color colorAtDeath = Color::White();
  float sizeAtDeath = 1.0f;

  // Sprite drawn per particle; a circle when none is set.
  SpritePtr sprite;
};

// A particle emitter simulated in its own update, in world space: particles keep going
// where they were sent when the emitter moves. Storage for maxParticles is taken once, when
// the emitter starts (or at a play, for settings grown since), so a running emitter
// allocates nothing per frame.
class ParticleSystem : public Renderer {
 public:
  ParticleSystem();
  explicit ParticleSystem(ParticleSettings settings);

  ParticleSettings& Settings() { return settings_; }
  const ParticleSettings& Settings() const { return settings_; }
  void SetStartColor(Color color) { settings_.startColor = settings_.startColorAlt = color; }
  void SetStartColorRange(Color a, Color b) {
    settings_.startColor = a;
    settings_.startColorAlt = b;
  }
  void SetRandomSeed(uint32_t seed) { random_.Seed(seed); }

  // Starts a new cycle unless already playing; with children, every emitter below too.
  void Play(bool withChildren = true);
  // Ends emission; living particles finish their lives.
  void Stop(bool withChildren = true);
  // Removes the living particles.
  void Clear(bool withChildren = true);
  // Emits this many particles now, whether playing or not.
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  // Emitting or still showing particles; with children, any emitter below counts.
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float Time() const { return cycleTime_; }

  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;
  // Adds the living particles as they look now: `toPixels` maps a world point onto the
  // draw list, `pixelsPerUnit` turns world sizes into its pixels. Whoever draws the
  // particles (the world pass, a canvas) draws them through this.
  template <class ToPixels>
  void DrawParticles(DrawList& list, float pixelsPerUnit, const ToPixels& toPixels) const;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    Color color;
    float size;
    float age;
    float lifetime;
  };

  template <class F>
  void ForEachEmitter(bool withChildren, F&& f);
  float Pick(MinMax range);
  void Simulate(float dt);
  // What the rate and the bursts emit over [from, to) of the cycle.
  void EmitSpan(float from, float to);
  const Sprite& ShownSprite() const;

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  Random random_;
  float cycleTime_ = 0.0f;
  float rateCarry_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
};

template <class ToPixels>
void ParticleSystem::DrawParticles(DrawList& list, float pixelsPerUnit, const ToPixels& toPixels) const {
  const Sprite& sprite = ShownSprite();
  for (const Particle& p : particles_) {
    const float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    const float size = p.size * Scalar::Lerp(1.0f, settings_.sizeAtDeath, t) * pixelsPerUnit;
    CanvasBox where;
    where.box = Rect::FromCenter(toPixels(p.position), {size, size});
    SpriteDrawing drawing;
    drawing.color = p.color * Color::Lerp(settings_.colorAtBirth, settings_.colorAtDeath, t);
    AddSprite(list, sprite, where, sprite.pixelSize, drawing);
  }
}

}  // namespace host
