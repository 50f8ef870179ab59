#pragma once

// The service's bookkeeping for one tween; not part of the public interface.

#include <cstdint>
#include <limits>
#include <vector>

#include "host/math/vec4.h"
#include "host/scene/life.h"
#include "host/tween/catmull_rom_path.h"
#include "host/tween/curve.h"
#include "host/tween/ease.h"
#include "host/tween/tween.h"

namespace host {
class Transform;
}

namespace host::tween_detail {

inline constexpr uint32_t kNoRecord = std::numeric_limits<uint32_t>::max();

enum class State : uint8_t {
  Free,    // in the pool
  Active,  // playing or waiting on its own
  Nested,  // driven by the sequence that owns it
  Killed,  // gone for its handles, back to the pool at the next flush
};

// How the eased progress becomes the target's value. Values travel packed in a Vec4
// (a float in x, a Vec2 in xy, a Vec3 in xyz, a Color as rgba, a rotation as a quaternion).
enum class Blend : uint8_t {
  Lerp,          // from → to
  Alpha,         // only w, the rest read fresh from the target every frame
  Angles,        // Euler angles, to turned the short way round when the tween starts
  AddLocalAxes,  // quaternion from, times a rotation by to × progress
  Punch,
  Shake,
  Path,
  Sequence,
};

using Getter = InplaceFunction<Vec4()>;
using Setter = InplaceFunction<void(Vec4)>;

struct SequenceEntry {
  double start = 0;
  double span = 0;
  uint32_t child = kNoRecord;  // kNoRecord for a callback
  TweenCallback callback;
};

// Where a position in a tween's time lands: loops done, progress in the current loop
// (already turned round for the backward loops of a yoyo), and whether it is the end.
struct Progress {
  int completedLoops = 0;
  float fraction = 0;
  bool finished = false;
};

struct TweenRecord {
  uint32_t self = kNoRecord;  // this record's slot
  uint32_t generation = 1;
  State state = State::Free;
  bool isSequence = false;

  // Time.
  double elapsed = 0;  // since the (re)start, delay included
  float delay = 0;
  float duration = 0;         // one loop
  float durationSetting = 0;  // as given at creation: a speed for speed-based paths
  float timeScale = 1;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  int completedLoops = 0;
  uint64_t createdFrame = 0;
  bool playing = true;
  bool started = false;
  bool complete = false;
  bool autoKill = true;
  bool unscaled = false;
  bool speedBased = false;

  // Shape.
  Ease ease = kDefaultEase;
  bool easeByCurve = false;
  AnimationCurve curve;

  // What it drives.
  LifeHandle target;
  LifeHandle link;
  Blend blend = Blend::Lerp;
  Getter get;
  Setter set;
  Vec4 from;
  Vec4 to;
  int vibrato = 0;  // swings of a punch, jumps of a shake
  float elasticity = 0;
  bool fadeOut = false;
  uint32_t seed = 0;
  CatmullRomPath path;
  Transform* transform = nullptr;  // turned along its path by an oriented path tween
  PathOrientation orientation = PathOrientation::None;
  bool pathLocal = false;
  float lookAhead = 0;

  // A sequence's timeline, or the sequence that owns this tween.
  std::vector<SequenceEntry> entries;
  double lastInsertStart = 0;
  double lastLocal = -1;  // timeline position last drawn; -1 before the first
  uint32_t parent = kNoRecord;

  TweenCallback onStart;
  TweenCallback onUpdate;
  TweenCallback onStepComplete;
  TweenCallback onComplete;
  TweenCallback onKill;
};

}  // namespace host::tween_detail
