#pragma once

#include <cstdint>

#include "host/math/vec3.h"
#include "host/scene/life.h"
#include "host/tween/catmull_rom_path.h"
#include "host/tween/curve.h"
#include "host/tween/ease.h"
#include "host/util/inplace_function.h"

namespace host {

class TweenService;
namespace tween_detail {
struct TweenRecord;
}

enum class LoopType {
  Restart,  // every loop plays from the start again
  Yoyo,     // every other loop plays backwards
};

enum class RotateMode {
  Fast,            // the short way round to the target angles
  FullTurns,       // through every degree asked for, so 720 turns twice
  AddToLocalAxes,  // the angles are added about the object's own axes
};

enum class Axis { X, Y, Z };

using TweenCallback = InplaceFunction<void()>;

enum class PathOrientation {
  None,     // the target keeps its rotation
  Planar,   // turned about z so that its right (x) axis points along the path
  Forward,  // turned so that its forward (z) axis points along the path, y up
};

struct PathOptions {
  bool closed = false;
  // The waypoints are in the parent's space and the tween moves the local position.
  bool local = false;
  int samplesPerSegment = CatmullRomPath::kDefaultSamplesPerSegment;
  PathOrientation orientation = PathOrientation::None;
  // How far ahead, as a fraction of the length, an oriented target looks.
  float lookAhead = 0.01f;
};

// A handle to a running tween or sequence. Small and copyable; it refers to the tween
// by slot and generation, so once the tween is gone (finished and recycled, killed, or
// dropped because its target died) every handle to it reads as inactive and every call
// through it does nothing. Settings return the handle for chaining; set them before the
// first frame of the tween.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // The curve is copied and read over the time range 0 to 1.
  Tween& SetEase(const AnimationCurve& curve);
  Tween& SetDelay(float seconds);
  // loops -1 plays without end.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // With auto-kill off a finished tween keeps its handle (complete, not playing) until
  // it is killed, so it can be rewound or restarted.
  Tween& SetAutoKill(bool autoKill);
  Tween& SetTimeScale(float scale);
  // Runs on unscaled time, unaffected by the game's time scale (pauses, slow motion).
  Tween& SetUnscaledTime(bool unscaled = true);
  // For path tweens: the duration given at creation is a speed in units per second.
  Tween& SetSpeedBased(bool speedBased = true);
  // Kills the tween silently once this object dies as well as when its target does;
  // for callbacks that reach into an object other than the target.
  Tween& SetLink(const Tracked& owner);

  Tween& OnStart(TweenCallback callback);         // once, when its delay has passed
  Tween& OnUpdate(TweenCallback callback);        // every frame it moves
  Tween& OnStepComplete(TweenCallback callback);  // at the end of every loop
  Tween& OnComplete(TweenCallback callback);      // when every loop is done
  Tween& OnKill(TweenCallback callback);          // when it goes away, finished or killed

  void Play();
  void Pause();
  // From the start (its delay included), playing.
  void Restart();
  // Back to the start values, paused.
  void Rewind();
  // To a time after the delay; a time at or past the end completes the tween.
  void Goto(float seconds, bool andPlay = false);
  // Gone at once, without OnComplete (unless complete is true); OnKill runs.
  void Kill(bool complete = false);
  // Jumps to the end and runs OnComplete. A tween without end stops at the end of its
  // current loop.
  void Complete();

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played since the delay ended, with or without the loops already done.
  float Elapsed(bool includeLoops = true) const;
  // The length of one loop, or of all of them (infinite for loops -1).
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  // Path tweens only: the curve, its length and a point on it; none, 0 and the zero
  // vector otherwise.
  const CatmullRomPath* Path() const;
  float PathLength() const;
  Vec3 PathPointAtFraction(float fraction) const;

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class TweenService;
  Tween(LifeHandle service, uint32_t index, uint32_t generation)
      : service_(service), index_(index), generation_(generation) {}

  TweenService* Service() const;
  tween_detail::TweenRecord* Record() const;

  LifeHandle service_;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks that plays as one tween. The sequence
// owns what is added to it: the added tweens stop playing on their own and are killed
// with the sequence. Build it before its first frame; adding to a sequence that has
// started is refused.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the same time as the last thing appended, joined or inserted.
  Sequence& Join(Tween tween);
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& AppendInterval(float seconds);
  // Pushes everything already in the sequence later.
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atSeconds, TweenCallback callback);

 private:
  friend class TweenService;
  Sequence(LifeHandle service, uint32_t index, uint32_t generation) : Tween(service, index, generation) {}
};

}  // namespace host
