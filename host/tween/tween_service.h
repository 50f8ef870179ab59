#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/engine/engine.h"
#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/math/vec4.h"
#include "host/scene/life.h"
#include "host/tween/tween.h"
#include "host/tween/tween_record.h"

namespace host {

class Transform;

namespace tween_detail {
// Packs the value types a tween can drive into the Vec4 the service works on.
template <class T>
struct Packing;
template <>
struct Packing<float> {
  static Vec4 Pack(float v) { return {v, 0, 0, 0}; }
  static float Unpack(Vec4 v) { return v.x; }
};
template <>
struct Packing<Vec2> {
  static Vec4 Pack(Vec2 v) { return {v.x, v.y, 0, 0}; }
  static Vec2 Unpack(Vec4 v) { return {v.x, v.y}; }
};
template <>
struct Packing<Vec3> {
  static Vec4 Pack(Vec3 v) { return {v.x, v.y, v.z, 0}; }
  static Vec3 Unpack(Vec4 v) { return {v.x, v.y, v.z}; }
};
template <>
struct Packing<Color> {
  static Vec4 Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
  static Color Unpack(Vec4 v) { return {v.x, v.y, v.z, v.w}; }
};
}  // namespace tween_detail

// Runs every tween of one engine, in the engine's Tweens phase. Construct one after the
// engine (it registers itself with it and unregisters when destroyed, so it must not
// outlive the engine); game code reaches it with TweenService::Of(engine), or
// TweenService::Current() for the current engine.
//
// Tweens are pooled: SetCapacity makes room up front, a finished tween's slot is reused,
// and callbacks are stored in place, so a running game allocates nothing per frame. A
// tween created during a frame starts counting its time from the next frame, so its
// duration is measured from the moment it was made.
//
// Every tween has a target whose death kills it silently (no callback runs, no value is
// written): the owner of the transform it moves, or the owner given to To / Value / Fade.
// Values start from what the target holds when the tween starts (after its delay);
// paths start from where the target stands when the tween is created.
class TweenService final : public Tracked, public FrameService {
 public:
  explicit TweenService(Engine& engine);
  ~TweenService() override;

  static TweenService& Of(Engine& engine);
  static TweenService* TryOf(Engine& engine);
  static TweenService& Current() { return Of(Engine::Current()); }

  // Room for this many tweens and sequences without allocating.
  void SetCapacity(int tweens, int sequences);
  // The ease of new tweens (paths and sequences excepted, which run linear); kDefaultEase
  // unless changed.
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }

  Tween Move(Transform& transform, Vec3 to, float duration);
  Tween LocalMove(Transform& transform, Vec3 to, float duration);
  Tween LocalMoveAxis(Transform& transform, Axis axis, float to, float duration);
  // Local scale.
  Tween Scale(Transform& transform, Vec3 to, float duration);
  Tween Scale(Transform& transform, float to, float duration);
  Tween ScaleAxis(Transform& transform, Axis axis, float to, float duration);
  Tween Rotate(Transform& transform, Vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  Tween LocalRotate(Transform& transform, Vec3 eulerDegrees, float duration,
                    RotateMode mode = RotateMode::Fast);

  // Out by punch (local position, local scale, or local Euler angles) and back to rest,
  // swinging vibrato times; elasticity in [0, 1].
  Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
  Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1);
  // Random jumps within ±strength, vibrato of them per second, back to rest at the end.
  Tween ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                      bool fadeOut = true);
  Tween ShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                   bool fadeOut = true);
  Tween ShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                      bool fadeOut = true);

  // From where the transform stands through the waypoints along a CatmullRomPath, at an
  // even speed. The duration is a speed after SetSpeedBased(). Linear unless eased.
  Tween Path(Transform& transform, std::span<const Vec3> waypoints, float duration,
             const PathOptions& options = {});

  // A float, Vec2, Vec3 or Color read by getter and written by setter.
  template <class Get, class Set, class T = std::remove_cvref_t<std::invoke_result_t<Get&>>>
  Tween To(Get getter, Set setter, std::type_identity_t<T> to, float duration,
           const Tracked* owner = nullptr) {
    using P = tween_detail::Packing<T>;
    return CreateValue([g = std::move(getter)]() mutable { return P::Pack(g()); },
                       [s = std::move(setter)](Vec4 v) mutable { s(P::Unpack(v)); }, P::Pack(to), duration,
                       OwnerLife(owner), tween_detail::Blend::Lerp);
  }

  // A float, Vec2, Vec3 or Color from `from` to `to`, handed to onValue every frame.
  template <class T, class F>
  Tween Value(T from, std::type_identity_t<T> to, float duration, F onValue, const Tracked* owner = nullptr) {
    using P = tween_detail::Packing<T>;
    return CreateValue([from] { return P::Pack(from); },
                       [f = std::move(onValue)](Vec4 v) mutable { f(P::Unpack(v)); }, P::Pack(to), duration,
                       OwnerLife(owner), tween_detail::Blend::Lerp);
  }

  // The alpha of a colour read by getter and written by setter; the other channels are
  // read fresh every frame, so a colour change made meanwhile is kept.
  template <class Get, class Set>
  Tween Fade(Get getter, Set setter, float alpha, float duration, const Tracked* owner = nullptr) {
    using P = tween_detail::Packing<Color>;
    return CreateValue([g = std::move(getter)]() mutable { return P::Pack(g()); },
                       [s = std::move(setter)](Vec4 v) mutable { s(P::Unpack(v)); }, Vec4{0, 0, 0, alpha},
                       duration, OwnerLife(owner), tween_detail::Blend::Alpha);
  }

  Sequence CreateSequence();

  // The tweens (not those inside sequences) whose target is this object or the owner of
  // this transform. Return how many there were.
  int KillAll(const Tracked& target, bool complete = false);
  int KillAll(const Transform& target, bool complete = false);
  int CompleteAll(const Tracked& target);
  int CompleteAll(const Transform& target);
  // Every tween, silently: for tear-down.
  void KillEverything();

  // Tweens and sequences playing or waiting on their own (not those inside sequences).
  int ActiveCount() const;

  void Tick(FramePhase phase) override;

 private:
  friend class Tween;
  friend class Sequence;
  using Record = tween_detail::TweenRecord;

  // Holds off recycling while user code may run (callbacks, getters and setters can
  // kill or create tweens); the last one out recycles what was killed meanwhile.
  class Busy {
   public:
    explicit Busy(TweenService& service) : service_(service) { ++service_.depth_; }
    ~Busy() {
      if (--service_.depth_ == 0) service_.Flush();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenService& service_;
  };

  enum class Placement { Append, Join, Insert };

  static LifeHandle OwnerLife(const Tracked* owner) {
    return owner != nullptr ? owner->Life() : LifeHandle{};
  }

  Tween CreateValue(tween_detail::Getter get, tween_detail::Setter set, Vec4 to, float duration,
                    LifeHandle target, tween_detail::Blend blend);
  Tween CreateTransformValue(Transform& transform, tween_detail::Getter get, tween_detail::Setter set,
                             Vec4 to, float duration, tween_detail::Blend blend);
  Tween CreateRotation(Transform& transform, bool local, Vec3 euler, float duration, RotateMode mode);
  Tween CreateVibration(Transform& transform, int property, tween_detail::Blend blend, Vec3 amount,
                        float duration, int count, float elasticity, bool fadeOut);
  Record& NewRecord(bool sequence, uint32_t& index);
  Tween HandleOf(uint32_t index) const;
  Record* Resolve(const Tween& handle);
  // Resolves a handle for a control call; nested tweens are refused with a warning.
  Record* ResolveTopLevel(const Tween& handle, const char* operation);

  // Time.
  tween_detail::Progress ProgressAt(const Record& record, double position) const;
  double FullDuration(const Record& record) const;
  float Eased(const Record& record, float fraction) const;
  void Advance(Record& record);
  void Render(Record& record, const tween_detail::Progress& progress, bool callbacks);
  void RenderTopLevel(Record& record, const tween_detail::Progress& progress, bool callbacks);
  void RenderSequence(Record& sequence, const tween_detail::Progress& progress, bool callbacks);
  void DriveChildren(Record& sequence, double local, bool callbacks);
  void RenderChild(Record& child, double sinceSlotStart, bool callbacks);
  void Capture(Record& record);
  void Apply(Record& record, float eased);
  void Orient(Record& record, float fraction);

  // Control.
  void CompleteRecord(Record& record);
  void GotoRecord(Record& record, double position, bool andPlay);
  void RewindRecord(Record& record);
  void Finish(Record& record);
  void KillRecord(Record& record, bool silent);
  void Fire(Record& record, TweenCallback Record::*callback);
  bool Alive(const Record& record) const;
  bool TreeAlive(const Record& record) const;
  void AddToSequence(const Sequence& sequence, Placement placement, double at, Tween tween);
  void AddCallback(const Sequence& sequence, double at, TweenCallback callback);
  void AddInterval(const Sequence& sequence, double seconds, bool prepend);
  void Flush();
  void Release(uint32_t index);

  Engine& engine_;
  Ease defaultEase_ = kDefaultEase;
  std::deque<Record> records_;  // a deque so records stay put while callbacks create more
  std::vector<uint32_t> active_;
  std::vector<uint32_t> freeTweens_;
  std::vector<uint32_t> freeSequences_;
  std::vector<uint32_t> pendingRelease_;
  int depth_ = 0;             // > 0 while tweens are being run or user code may be running
  bool activeDirty_ = false;  // some record in active_ is no longer active
  bool lost_ = false;         // a target died while a tween was being drawn
  uint32_t shakes_ = 0;
};

}  // namespace host
