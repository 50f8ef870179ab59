/*
 * Runs the tweens of one engine: creation calls fill a pooled record with a setter and an end
 * value, and Tick adds the frame's time to each playing top-level record and turns it into
 * Progress. Render captures the start value on first use, writes the eased value through the
 * setter and fires callbacks; a sequence uses the same Render for its children at its own timeline
 * position. A dead target found on the way sets lost_, and RenderTopLevel then kills the whole
 * tree. Killing only marks a record and bumps its generation; Flush and Release return the slot to
 * its pool.
 */
#include "host/tween/tween_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "host/log/log.h"
#include "host/math/quat.h"
#include "host/math/scalar.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "host/tween/vibration.h"

namespace host {

using tween_detail::Blend;
using tween_detail::Getter;
using tween_detail::kNoRecord;
using tween_detail::Progress;
using tween_detail::SequenceEntry;
using tween_detail::Setter;
using tween_detail::State;

namespace {

// Frame lengths added up in floats land a hair short of round durations; a tween this
// close to its end is at its end.
constexpr double kTimeTolerance = 1e-5;
constexpr double kInfinite = std::numeric_limits<double>::infinity();

std::vector<TweenService*>& LiveServices() {
  static std::vector<TweenService*> services;
  return services;
}

Vec4 PackVec3(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec4 PackQuat(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat UnpackQuat(Vec4 v) { return {v.x, v.y, v.z, v.w}; }

float& AxisOf(Vec3& v, Axis axis) {
  switch (axis) {
    case Axis::X:
      return v.x;
    case Axis::Y:
      return v.y;
    case Axis::Z:
      break;
  }
  return v.z;
}

// Getter and setter of one Vec3 property of a transform.
template <Vec3 (Transform::*Read)() const, void (Transform::*Write)(Vec3)>
struct Vec3Plug {
  // The closures hold a bare Transform pointer, so they may run only while its object lives;
  // Capture and Apply ask Alive before they call one.
  static Getter Get(Transform* t) {
    return [t] { return PackVec3((t->*Read)()); };
  }
  static Setter Set(Transform* t) {
    return [t](Vec4 v) { (t->*Write)(v.XYZ()); };
  }
  static Getter GetAxis(Transform* t, Axis axis) {
    return [t, axis] {
      Vec3 value = (t->*Read)();
      return Vec4{AxisOf(value, axis), 0, 0, 0};
    };
  }
  // Reads the whole vector again on each write and replaces one component, so tweens on x and y of
  // the same transform do not undo each other.
  static Setter SetAxis(Transform* t, Axis axis) {
    return [t, axis](Vec4 v) {
      Vec3 value = (t->*Read)();
      AxisOf(value, axis) = v.x;
      (t->*Write)(value);
    };
  }
};

template <Quat (Transform::*Read)() const, void (Transform::*Write)(Quat)>
struct QuatPlug {
  static Getter Get(Transform* t) {
    return [t] { return PackQuat((t->*Read)()); };
  }
  static Setter Set(Transform* t) {
    return [t](Vec4 v) { (t->*Write)(UnpackQuat(v)); };
  }
};

using WorldPosition = Vec3Plug<&Transform::Position, &Transform::SetPosition>;
using LocalPosition = Vec3Plug<&Transform::LocalPosition, &Transform::SetLocalPosition>;
using LocalScale = Vec3Plug<&Transform::LocalScale, &Transform::SetLocalScale>;
using WorldEuler = Vec3Plug<&Transform::EulerAngles, &Transform::SetEulerAngles>;
using LocalEuler = Vec3Plug<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>;
using WorldRotation = QuatPlug<&Transform::Rotation, &Transform::SetRotation>;
using LocalRotation = QuatPlug<&Transform::LocalRotation, &Transform::SetLocalRotation>;

enum VibratedProperty { kVibratePosition, kVibrateScale, kVibrateRotation };

// Spreads neighbouring counts into unlike seeds, so shakes started one after another differ. The
// arithmetic is unsigned and may wrap.
uint32_t MixSeed(uint32_t n) {
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27D4EB2Du;
  return n ^ (n >> 15);
}

}  // namespace

// The engine is held by reference and called again by the destructor, so it must outlive the
// service.
TweenService::TweenService(Engine& engine) : engine_(engine) {
  engine_.AddService(FramePhase::Tweens, *this);
  LiveServices().push_back(this);
}

TweenService::~TweenService() {
  // Handles read as dead from here on, while the tweens' callables are destroyed.
  RetireLife();
  KillEverything();
  engine_.RemoveService(*this);
  auto& services = LiveServices();
  services.erase(std::remove(services.begin(), services.end(), this), services.end());
}

TweenService* TweenService::TryOf(Engine& engine) {
  for (TweenService* service : LiveServices()) {
    if (&service->engine_ == &engine) return service;
  }
  return nullptr;
}

TweenService& TweenService::Of(Engine& engine) {
  TweenService* service = TryOf(engine);
  if (service == nullptr) {
    std::fputs("host::TweenService::Of() called for an engine without a tween service\n", stderr);
    std::abort();
  }
  return *service;
}

// Only ever adds slots: have counts used and free ones of a kind, so with 10 tween slots a request
// for 16 adds 6 and a request for 4 adds none. A slot keeps its kind for good.
void TweenService::SetCapacity(int tweens, int sequences) {
  constexpr size_t kEntriesPerSequence = 8;
  auto grow = [&](std::vector<uint32_t>& freeList, bool sequence, int wanted) {
    int have = 0;
    for (const Record& r : records_) have += r.isSequence == sequence ? 1 : 0;
    for (; have < wanted; ++have) {
      const auto index = static_cast<uint32_t>(records_.size());
      Record& r = records_.emplace_back();
      r.self = index;
      r.isSequence = sequence;
      if (sequence) r.entries.reserve(kEntriesPerSequence);
      freeList.push_back(index);
    }
  };
  grow(freeTweens_, false, tweens);
  grow(freeSequences_, true, sequences);
  const size_t total = records_.size();
  active_.reserve(total);
  freeTweens_.reserve(total);
  freeSequences_.reserve(total);
  pendingRelease_.reserve(total);
}

// ---------------------------------------------------------------------------
// Creation

TweenService::Record& TweenService::NewRecord(bool sequence, uint32_t& index) {
  std::vector<uint32_t>& freeList = sequence ? freeSequences_ : freeTweens_;
  // Takes a pooled slot if there is one and grows the pool otherwise. Either way the settings
  // start at their defaults, because Release resets a record before pooling it.
  if (freeList.empty()) {
    index = static_cast<uint32_t>(records_.size());
    Record& fresh = records_.emplace_back();
    fresh.self = index;
    fresh.isSequence = sequence;
  } else {
    index = freeList.back();
    freeList.pop_back();
  }
  Record& r = records_[index];
  r.state = State::Active;
  r.createdFrame = engine_.Time().FrameCount();
  // A sequence runs linear unless told otherwise, since its ease bends the time of everything
  // inside it.
  r.ease = sequence ? Ease::Linear : defaultEase_;
  r.blend = sequence ? Blend::Sequence : Blend::Lerp;
  active_.push_back(index);
  return r;
}

Tween TweenService::HandleOf(uint32_t index) const {
  return Tween(Life(), index, records_[index].generation);
}

// The start value is not read here: Capture reads it at the first render, so a delayed tween sets
// off from wherever its target is by then.
Tween TweenService::CreateValue(Getter get, Setter set, Vec4 to, float duration, LifeHandle target,
                                Blend blend) {
  uint32_t index = 0;
  Record& r = NewRecord(false, index);
  r.get = std::move(get);
  r.set = std::move(set);
  r.to = to;
  r.duration = r.durationSetting = std::max(0.0f, duration);
  r.target = target;
  r.blend = blend;
  return HandleOf(index);
}

Tween TweenService::CreateTransformValue(Transform& transform, Getter get, Setter set, Vec4 to,
                                         float duration, Blend blend) {
  return CreateValue(std::move(get), std::move(set), to, duration, transform.Object().Life(), blend);
}

Tween TweenService::Move(Transform& transform, Vec3 to, float duration) {
  return CreateTransformValue(transform, WorldPosition::Get(&transform), WorldPosition::Set(&transform),
                              PackVec3(to), duration, Blend::Lerp);
}

Tween TweenService::LocalMove(Transform& transform, Vec3 to, float duration) {
  return CreateTransformValue(transform, LocalPosition::Get(&transform), LocalPosition::Set(&transform),
                              PackVec3(to), duration, Blend::Lerp);
}

Tween TweenService::LocalMoveAxis(Transform& transform, Axis axis, float to, float duration) {
  return CreateTransformValue(transform, LocalPosition::GetAxis(&transform, axis),
                              LocalPosition::SetAxis(&transform, axis), Vec4{to, 0, 0, 0}, duration,
                              Blend::Lerp);
}

Tween TweenService::Scale(Transform& transform, Vec3 to, float duration) {
  return CreateTransformValue(transform, LocalScale::Get(&transform), LocalScale::Set(&transform),
                              PackVec3(to), duration, Blend::Lerp);
}

Tween TweenService::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, Vec3{to, to, to}, duration);
}

Tween TweenService::ScaleAxis(Transform& transform, Axis axis, float to, float duration) {
  return CreateTransformValue(transform, LocalScale::GetAxis(&transform, axis),
                              LocalScale::SetAxis(&transform, axis), Vec4{to, 0, 0, 0}, duration,
                              Blend::Lerp);
}

Tween TweenService::Rotate(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode) {
  return CreateRotation(transform, false, eulerDegrees, duration, mode);
}

Tween TweenService::LocalRotate(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode) {
  return CreateRotation(transform, true, eulerDegrees, duration, mode);
}

Tween TweenService::CreateRotation(Transform& transform, bool local, Vec3 euler, float duration,
                                   RotateMode mode) {
  Transform* t = &transform;
  // AddToLocalAxes keeps the start as a quaternion and the Euler angles as an amount to turn by.
  // The other modes interpolate Euler angles: Fast lets Capture move the goal to the nearest
  // equivalent angle, while FullTurns uses the numbers as given, so 0 to 720 makes two turns.
  if (mode == RotateMode::AddToLocalAxes) {
    return CreateTransformValue(transform, local ? LocalRotation::Get(t) : WorldRotation::Get(t),
                                local ? LocalRotation::Set(t) : WorldRotation::Set(t), PackVec3(euler),
                                duration, Blend::AddLocalAxes);
  }
  return CreateTransformValue(transform, local ? LocalEuler::Get(t) : WorldEuler::Get(t),
                              local ? LocalEuler::Set(t) : WorldEuler::Set(t), PackVec3(euler), duration,
                              mode == RotateMode::Fast ? Blend::Angles : Blend::Lerp);
}

// Punches and shakes swing about the start value, so the record's end value carries the strength
// instead. The count is at least 1. Punches draw a seed as well, though only Shake reads it.
Tween TweenService::CreateVibration(Transform& transform, int property, Blend blend, Vec3 amount,
                                    float duration, int count, float elasticity, bool fadeOut) {
  Transform* t = &transform;
  Getter get = property == kVibratePosition ? LocalPosition::Get(t)
               : property == kVibrateScale  ? LocalScale::Get(t)
                                            : LocalEuler::Get(t);
  Setter set = property == kVibratePosition ? LocalPosition::Set(t)
               : property == kVibrateScale  ? LocalScale::Set(t)
                                            : LocalEuler::Set(t);
  Tween tween =
      CreateTransformValue(transform, std::move(get), std::move(set), PackVec3(amount), duration, blend);
  Record& r = records_[tween.index_];
  r.vibrato = std::max(1, count);
  r.elasticity = elasticity;
  r.fadeOut = fadeOut;
  r.seed = MixSeed(++shakes_);
  return tween;
}

Tween TweenService::PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato,
                                  float elasticity) {
  return CreateVibration(transform, kVibratePosition, Blend::Punch, punch, duration, vibrato, elasticity,
                         false);
}

Tween TweenService::PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato,
                               float elasticity) {
  return CreateVibration(transform, kVibrateScale, Blend::Punch, punch, duration, vibrato, elasticity, false);
}

Tween TweenService::PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato,
                                  float elasticity) {
  return CreateVibration(transform, kVibrateRotation, Blend::Punch, punch, duration, vibrato, elasticity,
                         false);
}

namespace {
// vibrato is a rate per second here, turned into a count of jumps: 0.5 seconds at 10 gives 5, and
// 0.04 seconds at 10 rounds to 0 and is raised to 1.
int ShakeCount(float duration, int vibrato) {
  return std::max(1, static_cast<int>(std::lround(std::max(0.0f, duration) * static_cast<float>(vibrato))));
}
}  // namespace

Tween TweenService::ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato,
                                  bool fadeOut) {
  return CreateVibration(transform, kVibratePosition, Blend::Shake, strength, duration,
                         ShakeCount(duration, vibrato), 0, fadeOut);
}

Tween TweenService::ShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato,
                               bool fadeOut) {
  return CreateVibration(transform, kVibrateScale, Blend::Shake, strength, duration,
                         ShakeCount(duration, vibrato), 0, fadeOut);
}

Tween TweenService::ShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato,
                                  bool fadeOut) {
  return CreateVibration(transform, kVibrateRotation, Blend::Shake, strength, duration,
                         ShakeCount(duration, vibrato), 0, fadeOut);
}

// Unlike the other tweens, a path fixes its start at creation, from where the transform stands
// now. No getter is needed, because Capture leaves path tweens alone.
Tween TweenService::Path(Transform& transform, std::span<const Vec3> waypoints, float duration,
                         const PathOptions& options) {
  Transform* t = &transform;
  Tween tween =
      CreateTransformValue(transform, Getter{}, options.local ? LocalPosition::Set(t) : WorldPosition::Set(t),
                           Vec4{}, duration, Blend::Path);
  Record& r = records_[tween.index_];
  r.ease = Ease::Linear;
  r.path.Rebuild(options.local ? t->LocalPosition() : t->Position(), waypoints, options.closed,
                 options.samplesPerSegment);
  r.pathLocal = options.local;
  if (options.orientation != PathOrientation::None) {
    r.transform = t;
    r.orientation = options.orientation;
    // Kept above zero so that Orient compares two different fractions of the path.
    r.lookAhead = Scalar::Clamp(options.lookAhead, 0.0001f, 1.0f);
  }
  return tween;
}

Sequence TweenService::CreateSequence() {
  uint32_t index = 0;
  NewRecord(true, index);
  return Sequence(Life(), index, records_[index].generation);
}

void TweenService::AddToSequence(const Sequence& sequence, Placement placement, double at, Tween tween) {
  Record* seq = Resolve(sequence);
  if (seq == nullptr || !seq->isSequence) return;
  if (seq->started) {
    Log::Warning("A sequence takes no more tweens once it has started");
    return;
  }
  Record* child = Resolve(tween);
  // Being Active rules out a child that is already in a sequence. It must not have started either,
  // because its start value is to be captured when the sequence reaches it.
  if (child == nullptr || child == seq || child->state != State::Active || child->started) {
    Log::Warning("Only a tween that has not started and is in no sequence can join a sequence");
    return;
  }
  if (child->loops < 0) {
    Log::Warning("A tween without end cannot play inside a sequence; it plays once");
    child->loops = 1;
  }
  // From here only the sequence runs the child. Tick skips it by its state, and activeDirty_ has
  // the next Flush drop it from active_. Its handle still resolves for settings.
  child->state = State::Nested;
  child->parent = seq->self;
  activeDirty_ = true;

  // Append 2 seconds, then 1, then Join 3: the starts are 0, 2 and 2, and the duration grows from
  // 2 to 3 to 5.
  const double start = placement == Placement::Append ? seq->duration
                       : placement == Placement::Join ? seq->lastInsertStart
                                                      : std::max(0.0, at);
  // Taken once, so delay, loops and duration must be set before the child is added: a delay of 0.5
  // and two loops of 1 second fill 2.5 seconds.
  const double span = child->delay + FullDuration(*child);
  SequenceEntry entry;
  entry.start = start;
  entry.span = span;
  entry.child = child->self;
  // Entries stay ordered by start time, ties in the order they were added.
  auto& entries = seq->entries;
  auto place = std::upper_bound(entries.begin(), entries.end(), start,
                                [](double s, const SequenceEntry& e) { return s < e.start; });
  entries.insert(place, std::move(entry));
  seq->lastInsertStart = start;
  seq->duration = std::max(seq->duration, static_cast<float>(start + span));
  seq->durationSetting = seq->duration;
}

void TweenService::AddCallback(const Sequence& sequence, double at, TweenCallback callback) {
  Record* seq = Resolve(sequence);
  if (seq == nullptr || !seq->isSequence) return;
  if (seq->started) {
    Log::Warning("A sequence takes no more callbacks once it has started");
    return;
  }
  const double start = at < 0 ? seq->duration : at;
  SequenceEntry entry;
  entry.start = start;
  entry.callback = std::move(callback);
  auto& entries = seq->entries;
  auto place = std::upper_bound(entries.begin(), entries.end(), start,
                                [](double s, const SequenceEntry& e) { return s < e.start; });
  entries.insert(place, std::move(entry));
  // A later Join lines up with this callback: after a 2 second tween and AppendCallback, Join
  // starts at 2, not at 0.
  seq->lastInsertStart = start;
  seq->duration = std::max(seq->duration, static_cast<float>(start));
  seq->durationSetting = seq->duration;
}

void TweenService::AddInterval(const Sequence& sequence, double seconds, bool prepend) {
  Record* seq = Resolve(sequence);
  if (seq == nullptr || !seq->isSequence || seconds <= 0) return;
  if (seq->started) {
    Log::Warning("A sequence takes no more intervals once it has started");
    return;
  }
  // All entries move by the same amount, so their order holds: starts of 0 and 2 become 1.5 and
  // 3.5 for an interval of 1.5. An appended interval leaves no entry and only lengthens the
  // timeline, so the next Append starts after it.
  if (prepend) {
    for (SequenceEntry& entry : seq->entries) entry.start += seconds;
    seq->lastInsertStart += seconds;
  }
  seq->duration += static_cast<float>(seconds);
  seq->durationSetting = seq->duration;
}

// ---------------------------------------------------------------------------
// Running

void TweenService::Tick(FramePhase) {
  const Clock& clock = engine_.Time();
  const uint64_t frame = clock.FrameCount();
  const double scaled = clock.DeltaTime();
  const double unscaled = clock.UnscaledDeltaTime();
  Busy busy(*this);
  // Tweens created while this runs wait for the next frame.
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = records_[active_[i]];
    if (r.state != State::Active) continue;
    // Asked before the playing check, so a paused tween also goes once something it depends on has
    // died. One dead target inside a sequence ends the whole sequence.
    if (!TreeAlive(r)) {
      KillRecord(r, true);
      continue;
    }
    if (!r.playing || r.createdFrame == frame) continue;
    r.elapsed += (r.unscaled ? unscaled : scaled) * r.timeScale;
    Advance(r);
  }
}

// Until the delay has passed nothing is captured, drawn or called. Time past the delay is kept: a
// delay of 0.5 with 0.52 elapsed starts at position 0.02.
void TweenService::Advance(Record& r) {
  const double position = r.elapsed - r.delay;
  if (position < 0) return;
  const double full = FullDuration(r);
  if (position >= full - kTimeTolerance) r.elapsed = r.delay + full;
  RenderTopLevel(r, ProgressAt(r, position), true);
  // A callback may have killed the tween during the render, so the state is asked again.
  if (r.state == State::Active && r.complete) Finish(r);
}

double TweenService::FullDuration(const Record& r) const {
  // Infinity lets endless tweens share the comparisons with the end: no finite position reaches
  // it.
  return r.loops < 0 ? kInfinite : static_cast<double>(r.duration) * r.loops;
}

namespace {
// The progress at the end of a loop: backward loops of a yoyo end at the start.
float LoopEndFraction(LoopType type, int loop) {
  return type == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f;
}
}  // namespace

// With a yoyo duration of 2 and loops to spare, position 2.5 is in loop 1 at raw 0.25, which
// turned round gives a fraction of 0.75 and one completed loop.
Progress TweenService::ProgressAt(const Record& r, double position) const {
  Progress p;
  const double d = r.duration;
  if (d <= 0 || position >= FullDuration(r) - kTimeTolerance) {
    p.finished = true;
    p.completedLoops = std::max(r.loops, 1);
    p.fraction = LoopEndFraction(r.loopType, p.completedLoops - 1);
    return p;
  }
  // The tolerance counts a loop as done when the position falls a hair short of its end; the raw
  // fraction is then slightly negative and is clamped to 0.
  const double loops = std::floor((position + kTimeTolerance) / d);
  const int loop = static_cast<int>(std::min(loops, 1e9));
  const float raw = Scalar::Clamp01(static_cast<float>((position - loop * d) / d));
  p.completedLoops = loop;
  p.fraction = r.loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0f - raw : raw;
  return p;
}

float TweenService::Eased(const Record& r, float fraction) const {
  return r.easeByCurve ? r.curve.Evaluate(fraction) : EaseValue(r.ease, fraction);
}

// A dead target may be found deep inside nested sequences, so the renderers only raise lost_ and
// return, and the kill happens here on the top-level record. The tweens of the service share
// lost_: left set, it would cut short the next render and its callbacks.
void TweenService::RenderTopLevel(Record& r, const Progress& progress, bool callbacks) {
  Render(r, progress, callbacks);
  if (lost_) {
    lost_ = false;
    KillRecord(r, true);
  }
}

void TweenService::Render(Record& r, const Progress& p, bool callbacks) {
  if (!r.started) {
    // Set before Capture and onStart, so a callback that renders this tween again does not capture
    // twice. Rewinding does not clear it: a restarted tween keeps its first start value and does
    // not run onStart again.
    r.started = true;
    Capture(r);
    if (callbacks) Fire(r, &Record::onStart);
    if (r.state == State::Killed || lost_) return;
  }
  if (r.isSequence) {
    RenderSequence(r, p, callbacks);
  } else {
    Apply(r, Eased(r, p.fraction));
  }
  if (r.state == State::Killed || lost_) return;

  // One step can pass several loops: going from 1 to 3 runs onStepComplete twice. Jumping back
  // gives a negative count and runs none.
  const int loopsDone = p.completedLoops - r.completedLoops;
  r.completedLoops = p.completedLoops;
  const bool justFinished = p.finished && !r.complete;
  // Set before the callbacks, so IsComplete() is already true inside OnComplete. Going back clears
  // it, so a child in a repeating sequence can complete again on the next pass.
  r.complete = p.finished;
  if (!callbacks) return;
  Fire(r, &Record::onUpdate);
  for (int i = 0; i < loopsDone && r.state != State::Killed; ++i) Fire(r, &Record::onStepComplete);
  if (justFinished && r.state != State::Killed) Fire(r, &Record::onComplete);
}

// Render updates seq.completedLoops only after this returns, so here it still names the loop of
// the last step. With a length of 4 and linear ease, a restarting sequence that goes from 3.5 to
// 4.5 is driven to 4, silently back to 0, then to 0.5.
void TweenService::RenderSequence(Record& seq, const Progress& p, bool callbacks) {
  const double d = seq.duration;
  if (p.completedLoops > seq.completedLoops) {
    // Finish the loop it was in; a restarting loop then starts its children over.
    const bool anotherLoopBegan = !p.finished || p.completedLoops - seq.completedLoops > 1;
    if (anotherLoopBegan) {
      DriveChildren(seq, LoopEndFraction(seq.loopType, seq.completedLoops) * d, callbacks);
      if (seq.state == State::Killed || lost_) return;
      if (seq.loopType == LoopType::Restart) {
        DriveChildren(seq, 0, false);
        // With 0 here, callbacks placed at 0 would not run again in the new loop, since the test
        // is last < start.
        seq.lastLocal = -1;
      }
    }
  }
  DriveChildren(seq, Eased(seq, p.fraction) * d, callbacks);
}

// Plays the stretch between the last position and local. Forwards, entries run by start time;
// backwards in reverse, so of overlapping children on one target the earlier one writes last. The
// list cannot grow meanwhile, because a started sequence refuses new entries.
void TweenService::DriveChildren(Record& seq, double local, bool callbacks) {
  const double last = seq.lastLocal;
  auto& entries = seq.entries;
  auto runCallback = [&](SequenceEntry& entry) {
    if (!callbacks || !entry.callback || lost_ || !Alive(seq)) return;
    entry.callback();
  };
  if (local >= last) {
    for (size_t i = 0; i < entries.size(); ++i) {
      SequenceEntry& entry = entries[i];
      // From 1 to 3: a child filling 0 to 1 is already done and is left alone, one filling 0 to
      // 1.5 is taken to its end, and one starting at 2 is drawn at 1. A callback at 1 is not run
      // again and one at 3 runs now.
      if (entry.child == kNoRecord) {
        if (last < entry.start && entry.start <= local + kTimeTolerance) runCallback(entry);
      } else if (entry.start <= local + kTimeTolerance && entry.start + entry.span > last) {
        RenderChild(records_[entry.child], local - entry.start, callbacks);
      }
      if (seq.state == State::Killed || lost_) return;
    }
  } else {
    for (size_t i = entries.size(); i-- > 0;) {
      SequenceEntry& entry = entries[i];
      if (entry.child == kNoRecord) {
        if (local <= entry.start && entry.start < last) runCallback(entry);
      } else if (entry.start + entry.span >= local && entry.start < last) {
        RenderChild(records_[entry.child], local - entry.start, callbacks);
      }
      if (seq.state == State::Killed || lost_) return;
    }
  }
  seq.lastLocal = local;
}

// During its own delay a child that has not started leaves its target untouched; one that has,
// reached by running backwards, is put at its start value. Past its end it is held there. Finish
// is not called for children, so auto-kill does not apply to them.
void TweenService::RenderChild(Record& child, double sinceSlotStart, bool callbacks) {
  double position = sinceSlotStart - child.delay;
  if (position < 0) {
    if (!child.started) return;
    position = 0;
  }
  position = std::min(position, FullDuration(child));
  child.elapsed = child.delay + position;
  Render(child, ProgressAt(child, position), callbacks);
}

void TweenService::Capture(Record& r) {
  if (r.blend == Blend::Path || r.blend == Blend::Sequence) return;
  if (!Alive(r)) {
    lost_ = true;
    return;
  }
  r.from = r.get();
  if (r.blend == Blend::Angles) {
    // Moves the goal to the equivalent angle nearest the start: from 350 to 10 becomes 350 to 370,
    // a turn of 20 degrees instead of 340 the other way.
    r.to.x = r.from.x + Scalar::DeltaAngle(r.from.x, r.to.x);
    r.to.y = r.from.y + Scalar::DeltaAngle(r.from.y, r.to.y);
    r.to.z = r.from.z + Scalar::DeltaAngle(r.from.z, r.to.z);
  }
}

void TweenService::Apply(Record& r, float eased) {
  if (!Alive(r)) {
    lost_ = true;
    return;
  }
  switch (r.blend) {
    case Blend::Lerp:
    case Blend::Angles:
      r.set(Vec4::LerpUnclamped(r.from, r.to, eased));
      break;
    case Blend::Alpha: {
      Vec4 now = r.get();
      now.w = Scalar::LerpUnclamped(r.from.w, r.to.w, eased);
      r.set(now);
      break;
    }
    case Blend::AddLocalAxes:
      // Multiplying on the right turns about the object's own axes: with 90 degrees about y and
      // eased at 0.5, the start rotation is turned 45 about its own y.
      r.set(PackQuat(UnpackQuat(r.from) * Quat::Euler(r.to.XYZ() * eased)));
      break;
    case Blend::Punch:
      r.set(r.from + PackVec3(PunchOffset(r.to.XYZ(), r.vibrato, r.elasticity, eased)));
      break;
    case Blend::Shake:
      r.set(r.from + PackVec3(ShakeOffset(r.to.XYZ(), r.vibrato, r.fadeOut, r.seed, eased)));
      break;
    case Blend::Path:
      r.set(PackVec3(r.path.PointAtFraction(eased)));
      if (r.orientation != PathOrientation::None && Alive(r)) Orient(r, eased);
      break;
    case Blend::Sequence:
      break;
  }
}

void TweenService::Orient(Record& r, float fraction) {
  // The pair of points slides back at the end of the path so that it stays lookAhead apart: with
  // 0.1, fraction 0.5 compares 0.6 with 0.5, and 0.97 compares 1.0 with 0.9.
  const float ahead = std::min(1.0f, Scalar::Clamp01(fraction) + r.lookAhead);
  const Vec3 direction = r.path.PointAtFraction(ahead) - r.path.PointAtFraction(ahead - r.lookAhead);
  // Points that coincide give no direction, so the last rotation stays.
  if (direction.SqrMagnitude() < 1e-12f) return;
  const Quat rotation = r.orientation == PathOrientation::Planar
                            ? Quat::Euler(0, 0, std::atan2(direction.y, direction.x) * Scalar::kRad2Deg)
                            : Quat::LookRotation(direction);
  if (r.pathLocal) {
    r.transform->SetLocalRotation(rotation);
  } else {
    r.transform->SetRotation(rotation);
  }
}

// ---------------------------------------------------------------------------
// Control

void TweenService::CompleteRecord(Record& r) {
  if (r.state != State::Active) return;
  if (!r.complete) {
    Progress p;
    // An endless tween has no end to jump to, so the current loop becomes the last: with 4 loops
    // done it ends with 5. A yoyo on its way back ends at fraction 0.
    if (r.loops < 0) {
      p.completedLoops = r.completedLoops + 1;
      p.fraction = LoopEndFraction(r.loopType, r.completedLoops);
      p.finished = true;
      r.elapsed = r.delay + static_cast<double>(r.duration) * p.completedLoops;
    } else {
      p = ProgressAt(r, FullDuration(r));
      r.elapsed = r.delay + FullDuration(r);
    }
    RenderTopLevel(r, p, true);
  }
  if (r.state == State::Active && r.complete) Finish(r);
}

void TweenService::GotoRecord(Record& r, double position, bool andPlay) {
  position = std::max(0.0, position);
  // Reaching the end counts as completing, callbacks included; other jumps are silent.
  if (r.loops >= 0 && position >= FullDuration(r) - kTimeTolerance) {
    CompleteRecord(r);
    return;
  }
  r.elapsed = r.delay + position;
  RenderTopLevel(r, ProgressAt(r, position), false);
  if (r.state == State::Active) r.playing = andPlay;
}

// Draws the start silently, but only if the tween has started; before that no start value exists
// and the target is left alone. The render can end in a kill, hence the state check before the
// fields are reset.
void TweenService::RewindRecord(Record& r) {
  if (r.started) {
    RenderTopLevel(r, Progress{}, false);
    if (r.state != State::Active) return;
    r.lastLocal = -1;
  }
  r.elapsed = 0;
  r.complete = false;
  r.completedLoops = 0;
  r.playing = false;
}

void TweenService::Finish(Record& r) {
  r.playing = false;
  if (r.autoKill) KillRecord(r, false);
}

void TweenService::KillRecord(Record& r, bool silent) {
  // Makes a second kill harmless: onKill runs once and the slot is queued once.
  if (r.state == State::Free || r.state == State::Killed) return;
  if (r.state == State::Active) activeDirty_ = true;
  r.state = State::Killed;
  // Bumped before onKill runs, so inside that callback the tween's handles already read as
  // inactive.
  ++r.generation;
  pendingRelease_.push_back(r.self);
  for (const SequenceEntry& entry : r.entries) {
    if (entry.child != kNoRecord) KillRecord(records_[entry.child], silent);
  }
  if (!silent) Fire(r, &Record::onKill);
}

void TweenService::Fire(Record& r, TweenCallback Record::*callback) {
  TweenCallback& call = r.*callback;
  // A callback is skipped once the target or link is dead, onKill included, since it may reach
  // into that object.
  if (!call || lost_ || !Alive(r)) return;
  call();
}

bool TweenService::Alive(const Record& r) const {
  return (r.target.IsNone() || r.target.Alive()) && (r.link.IsNone() || r.link.Alive());
}

bool TweenService::TreeAlive(const Record& r) const {
  if (!Alive(r)) return false;
  for (const SequenceEntry& entry : r.entries) {
    if (entry.child != kNoRecord && !TreeAlive(records_[entry.child])) return false;
  }
  return true;
}

// Matches the target only, not the link, and passes over tweens inside sequences, which are not
// Active. The fixed count spares tweens that callbacks create meanwhile.
int TweenService::KillAll(const Tracked& target, bool complete) {
  Busy busy(*this);
  const LifeHandle life = target.Life();
  int killed = 0;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = records_[active_[i]];
    if (r.state != State::Active || r.target != life) continue;
    ++killed;
    if (complete) CompleteRecord(r);
    KillRecord(r, false);
  }
  return killed;
}

int TweenService::KillAll(const Transform& target, bool complete) {
  return KillAll(target.Object(), complete);
}

int TweenService::CompleteAll(const Tracked& target) {
  Busy busy(*this);
  const LifeHandle life = target.Life();
  int completed = 0;
  const size_t count = active_.size();
  for (size_t i = 0; i < count; ++i) {
    Record& r = records_[active_[i]];
    if (r.state != State::Active || r.target != life) continue;
    ++completed;
    CompleteRecord(r);
  }
  return completed;
}

int TweenService::CompleteAll(const Transform& target) { return CompleteAll(target.Object()); }

// Silent kills run no callbacks, so active_ does not change under the loop. Children go with the
// sequences that own them.
void TweenService::KillEverything() {
  Busy busy(*this);
  for (uint32_t index : active_) KillRecord(records_[index], true);
}

// Killed and nested records stay in active_ until the next Flush, so the size of the list could
// count too many.
int TweenService::ActiveCount() const {
  return static_cast<int>(std::count_if(active_.begin(), active_.end(),
                                        [&](uint32_t i) { return records_[i].state == State::Active; }));
}

// ---------------------------------------------------------------------------
// Handles and recycling

TweenService::Record* TweenService::Resolve(const Tween& handle) {
  // The service is compared too, because another service can hold the same slot and generation.
  if (handle.service_ != Life() || handle.index_ >= records_.size()) return nullptr;
  Record& r = records_[handle.index_];
  if (r.generation != handle.generation_ || r.state == State::Free || r.state == State::Killed)
    return nullptr;
  return &r;
}

TweenService::Record* TweenService::ResolveTopLevel(const Tween& handle, const char* operation) {
  Record* r = Resolve(handle);
  if (r != nullptr && r->state == State::Nested) {
    Log::Warning(std::string("A tween inside a sequence is run by its sequence; ") + operation +
                 " is ignored");
    return nullptr;
  }
  return r;
}

void TweenService::Flush() {
  ++depth_;
  // Releasing destroys callbacks, whose captures may kill more tweens: go round until
  // nothing is left to release.
  while (activeDirty_ || !pendingRelease_.empty()) {
    if (activeDirty_) {
      activeDirty_ = false;
      active_.erase(std::remove_if(active_.begin(), active_.end(),
                                   [&](uint32_t i) { return records_[i].state != State::Active; }),
                    active_.end());
    }
    while (!pendingRelease_.empty()) {
      const uint32_t index = pendingRelease_.back();
      // Taken off the list before Release, because destructors run there may push more onto it.
      pendingRelease_.pop_back();
      Release(index);
    }
  }
  --depth_;
}

void TweenService::Release(uint32_t index) {
  Record& r = records_[index];
  // The user's callables move out first and die last, once the slot is whole again and
  // back in the pool: their destructors may kill or make tweens.
  Record old = std::move(r);
  r = Record{};
  r.self = index;
  // Carried over the reset, so handles to the old tween do not match the next one in this slot.
  r.generation = old.generation;
  r.isSequence = old.isSequence;
  // Keep what has storage worth reusing: the timeline and the path's tables.
  r.entries = std::move(old.entries);
  r.entries.clear();
  r.path = std::move(old.path);
  (r.isSequence ? freeSequences_ : freeTweens_).push_back(index);
}

}  // namespace host
