/*
 * Emits particles over timed cycles and moves them until their lifetimes end. Each OnUpdate first
 * simulates the living particles, then, while emitting, has EmitSpan turn the stretch of cycle
 * time just passed into calls to Emit. Play and Stop switch emission, and neither removes living
 * particles. Calls made with children reach every emitter on the object and its active descendants
 * through VisitEmitters.
 */
#include "host/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "host/engine/engine.h"
#include "host/math/scalar.h"
#include "host/scene/scene_object.h"

namespace host {
namespace {

// Downward speed gained per second before gravityModifier: a modifier of 0.5 over 0.02 seconds
// takes 0.0981 from velocity.y.
constexpr float kGravity = 9.81f;

// Emitters are seeded in creation order, so a run is repeatable without every emitter
// drawing the same numbers.
uint32_t NextSeed() {
  static uint32_t next = 0x2545F491u;
  // Unsigned arithmetic wraps on overflow by definition, so the sequence stays well defined.
  next = next * 1664525u + 1013904223u;
  return next;
}

const Sprite& DefaultParticleSprite() {
  static const SpritePtr circle = Sprite::Shape("Particle", ShapeKind::Circle, {100.0f, 100.0f});
  return *circle;
}

template <class F>
void VisitEmitters(SceneObject& object, F& f) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if (component.IsBeingDestroyed()) continue;
    if (auto* emitter = component.As<ParticleSystem>()) f(*emitter);
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    SceneObject& child = object.Child(i);
    // An inactive child is skipped together with everything below it.
    if (child.ActiveSelf() && !child.IsBeingDestroyed()) VisitEmitters(child, f);
  }
}

}  // namespace

ParticleSystem::ParticleSystem() : random_(NextSeed()) {}

ParticleSystem::ParticleSystem(ParticleSettings settings) : settings_(std::move(settings)), random_(NextSeed()) {}

template <class F>
void ParticleSystem::ForEachEmitter(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  VisitEmitters(Object(), f);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachEmitter(withChildren, [](ParticleSystem& emitter) {
    // An emitter already playing keeps its place in the cycle; only a stopped or finished one
    // starts again from zero.
    if (emitter.playing_) return;
    emitter.particles_.reserve(static_cast<size_t>(std::max(emitter.settings_.maxParticles, 0)));
    emitter.playing_ = true;
    emitter.emitting_ = true;
    emitter.cycleTime_ = 0.0f;
    emitter.rateCarry_ = 0.0f;
  });
}

// Living particles carry on, since OnUpdate simulates before it looks at emitting_; IsAlive
// therefore stays true until the last one expires.
void ParticleSystem::Stop(bool withChildren) {
  ForEachEmitter(withChildren, [](ParticleSystem& emitter) {
    emitter.playing_ = false;
    emitter.emitting_ = false;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachEmitter(withChildren, [](ParticleSystem& emitter) { emitter.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return emitting_ || !particles_.empty();
  bool alive = false;
  auto check = [&alive](ParticleSystem& emitter) { alive = alive || emitter.emitting_ || !emitter.particles_.empty(); };
  VisitEmitters(Object(), check);
  return alive;
}

void ParticleSystem::OnEnable() {
  if (settings_.playOnEnable) Play(false);
}

void ParticleSystem::OnStart() {
  // The scene has set the settings by now.
  particles_.reserve(static_cast<size_t>(std::max(settings_.maxParticles, 0)));
}

// Unlike Stop, this drops the living particles at once.
void ParticleSystem::OnDisable() {
  playing_ = false;
  emitting_ = false;
  particles_.clear();
}

float ParticleSystem::Pick(MinMax range) {
  return range.min == range.max ? range.min : random_.Range(range.min, range.max);
}

void ParticleSystem::Emit(int count) {
  const Transform& transform = GetTransform();
  const size_t capacity = static_cast<size_t>(std::max(settings_.maxParticles, 0));
  for (int i = 0; i < count && particles_.size() < capacity; ++i) {
    // One random number sets both the start and the heading, so particles fan out without
    // crossing. With radius 2 and angle 30, an across of 0.5 starts at x 1 and leans 15 degrees
    // from up towards +x.
    const float across = random_.Range(-1.0f, 1.0f);
    const float radians = across * settings_.coneAngle * Scalar::kDeg2Rad;
    const Vec3 localStart{across * settings_.coneRadius, 0.0f, 0.0f};
    const Vec3 localDirection{std::sin(radians), std::cos(radians), 0.0f};
    Particle particle;
    // Position and velocity are fixed in world space at birth, so moving the object later does not
    // drag its particles along.
    particle.position = transform.TransformPoint(localStart);
    particle.velocity = transform.TransformDirection(localDirection) * Pick(settings_.startSpeed);
    particle.color = Color::Lerp(settings_.startColor, settings_.startColorAlt, random_.Value01());
    particle.size = Pick(settings_.startSize);
    particle.age = 0.0f;
    particle.lifetime = Pick(settings_.startLifetime);
    if (particle.lifetime > 0.0f) particles_.push_back(particle);
  }
}

void ParticleSystem::EmitSpan(float from, float to) {
  // The fraction of a particle left over waits for the next span: 2.5 emits two and carries 0.5,
  // so another 2.5 emits three.
  rateCarry_ += settings_.rateOverTime * (to - from);
  const int fromRate = static_cast<int>(std::floor(rateCarry_));
  rateCarry_ -= static_cast<float>(fromRate);
  Emit(fromRate);
  for (const ParticleBurst& burst : settings_.bursts) {
    // The span includes from but not to, so a burst falling exactly on a frame boundary fires in
    // one frame, not both.
    if (burst.time < from || burst.time >= to) continue;
    const int count = burst.maxCount > burst.minCount ? random_.Range(burst.minCount, burst.maxCount + 1)
                                                      : burst.minCount;
    Emit(count);
  }
}

void ParticleSystem::Simulate(float dt) {
  const float fall = settings_.gravityModifier * kGravity * dt;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap, which avoids shifting the rest but does not keep their
      // order. The index stays put so that the moved particle gets its own step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= fall;
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::OnUpdate() {
  Engine* engine = Engine::TryCurrent();
  // Without an engine the step is zero, so particles neither age nor move.
  const float dt = engine != nullptr ? engine->Time().DeltaTime() : 0.0f;
  Simulate(dt);
  if (!emitting_) return;

  const float duration = std::max(settings_.duration, 0.0f);
  const float from = cycleTime_;
  const float to = from + dt;
  // Stops at the cycle's end; any time beyond it belongs to the next cycle. With a duration of 5,
  // a frame from 4.98 to 5.03 emits up to 5 here and then 0 to 0.03 below.
  EmitSpan(from, std::min(to, duration));
  if (to < duration) {
    cycleTime_ = to;
    return;
  }
  if (!settings_.looping || duration <= 0.0f) {
    // Clearing playing_ as well lets a later Play start the finished emitter again.
    cycleTime_ = duration;
    emitting_ = false;
    playing_ = false;
    return;
  }
  // The next cycle begins where this one ended; a frame longer than a cycle does not
  // replay several cycles at once.
  cycleTime_ = std::min(to - duration, duration);
  EmitSpan(0.0f, cycleTime_);
}

const Sprite& ParticleSystem::ShownSprite() const {
  return settings_.sprite ? *settings_.sprite : DefaultParticleSprite();
}

void ParticleSystem::Render(const WorldView& view, DrawList& list, RenderScratch&) const {
  DrawParticles(list, view.PixelsPerUnit(), [&view](Vec3 world) { return view.ToCanvas(world); });
}

}  // namespace host
