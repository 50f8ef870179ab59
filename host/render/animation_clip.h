#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/math/vec3.h"

namespace host {

class SceneObject;

// Shapes a track's linear progress (0 to 1); empty means linear.
using AnimationEase = std::function<float(float)>;

// One tween-like piece of a clip: from `start` for `duration` seconds it drives something
// on its target with a progress from 0 to 1 (before the span it holds 0, after it 1).
// The target is the animated object itself, or the descendant at `path` ("Panel/Title").
struct AnimationTrack {
  std::string path;
  float start = 0.0f;
  float duration = 0.0f;
  AnimationEase ease;
  std::function<void(SceneObject& target, float progress)> apply;
};

// A named operation called on the animated object's components at a time of the clip.
struct AnimationEvent {
  float time = 0.0f;
  std::string operation;
};

// A timed script: tracks that change the object and events that call it, over a length
// in seconds. Events at the clip's end (time at or past the length) are end events: for a
// clip that does not loop they are delivered once for every play of the clip, also when
// the play is cut short.
class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop = false);

  const std::string& Name() const { return name_; }
  float Length() const { return length_; }
  bool Loop() const { return loop_; }
  const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
  // Ordered by time; events with equal times keep the order they were added in.
  const std::vector<AnimationEvent>& Events() const { return events_; }
  bool IsEndEvent(const AnimationEvent& event) const { return event.time >= length_; }

  AnimationClip& AddTrack(AnimationTrack track);
  AnimationClip& AddEvent(float time, std::string operation);
  AnimationClip& AddEndEvent(std::string operation) { return AddEvent(length_, std::move(operation)); }

  // Common tracks on the target's transform.
  AnimationClip& LocalMove(std::string path, Vec3 from, Vec3 to, float start, float duration,
                           AnimationEase ease = {});
  AnimationClip& LocalScale(std::string path, Vec3 from, Vec3 to, float start, float duration,
                            AnimationEase ease = {});
  AnimationClip& LocalRotateZ(std::string path, float fromDegrees, float toDegrees, float start, float duration,
                              AnimationEase ease = {});
  // Fades the sprites, world texts and UI graphics on the target.
  AnimationClip& Alpha(std::string path, float from, float to, float start, float duration, AnimationEase ease = {});
  // Switches the target on or off at a time.
  AnimationClip& SetActive(std::string path, bool active, float time);

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace host
