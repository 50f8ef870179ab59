/*
 * Builds clips as data: the helper methods wrap a change to a target in a function and pass it to
 * AddTrack, while AddEvent keeps the events sorted by time. Nothing is played here; whoever plays
 * the clip finds each target and calls the stored functions with a progress. The building methods
 * return the clip itself, so calls can be chained.
 */
#include "host/render/animation_clip.h"

#include <algorithm>

#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_graphic.h"

namespace host {

// A negative length becomes 0, and then an event at time 0 already counts as an end event.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length > 0.0f ? length : 0.0f), loop_(loop) {}

AnimationClip& AnimationClip::AddTrack(AnimationTrack track) {
  // A track without a function is dropped, so stored tracks can be called without a check.
  if (track.apply) tracks_.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string operation) {
  const AnimationEvent event{time < 0.0f ? 0.0f : time, std::move(operation)};
  // upper_bound finds the place after events of equal time, which keeps their order of adding:
  // with events at 0, 1 and 1, another at 1 goes last.
  const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, event);
  return *this;
}

AnimationClip& AnimationClip::LocalMove(std::string path, Vec3 from, Vec3 to, float start, float duration,
                                        AnimationEase ease) {
  return AddTrack({std::move(path), start, duration, std::move(ease), [from, to](SceneObject& target, float t) {
                     // Unclamped, so an ease that overshoots carries the target past its end: from
                     // 0 to 10, a progress of 1.1 gives 11.
                     target.GetTransform().SetLocalPosition(Vec3::LerpUnclamped(from, to, t));
                   }});
}

AnimationClip& AnimationClip::LocalScale(std::string path, Vec3 from, Vec3 to, float start, float duration,
                                         AnimationEase ease) {
  return AddTrack({std::move(path), start, duration, std::move(ease), [from, to](SceneObject& target, float t) {
                     target.GetTransform().SetLocalScale(Vec3::LerpUnclamped(from, to, t));
                   }});
}

AnimationClip& AnimationClip::LocalRotateZ(std::string path, float fromDegrees, float toDegrees, float start,
                                           float duration, AnimationEase ease) {
  return AddTrack({std::move(path), start, duration, std::move(ease),
                   [fromDegrees, toDegrees](SceneObject& target, float t) {
                     Transform& transform = target.GetTransform();
                     const Vec3 euler = transform.LocalEulerAngles();
                     // Blends the plain numbers, not the shorter way round: 350 to 10 turns back
                     // through 180, while 350 to 370 turns 20 degrees forward. The x and y angles
                     // are read anew each time and kept.
                     transform.SetLocalEulerAngles({euler.x, euler.y, fromDegrees + (toDegrees - fromDegrees) * t});
                   }});
}

AnimationClip& AnimationClip::Alpha(std::string path, float from, float to, float start, float duration,
                                    AnimationEase ease) {
  return AddTrack({std::move(path), start, duration, std::move(ease), [from, to](SceneObject& target, float t) {
                     const float alpha = from + (to - from) * t;
                     // Visits every component, so an object with both a sprite and a text fades
                     // them together.
                     for (size_t i = 0; i < target.ComponentCount(); ++i) {
                       Component& component = target.ComponentAt(i);
                       if (auto* sprite = component.As<SpriteRenderer>()) sprite->SetAlpha(alpha);
                       if (auto* text = component.As<TextRenderer>()) text->SetAlpha(alpha);
                       if (auto* graphic = component.As<UIGraphic>()) graphic->SetAlpha(alpha);
                     }
                   }});
}

AnimationClip& AnimationClip::SetActive(std::string path, bool active, float time) {
  // With no duration the progress jumps from 0 to 1 at the given time. Later calls change nothing
  // while the target already has the wanted state.
  return AddTrack({std::move(path), time, 0.0f, {}, [active](SceneObject& target, float t) {
                     // Before its time the track leaves the target alone.
                     if (t >= 1.0f && target.ActiveSelf() != active) target.SetActive(active);
                   }});
}

}  // namespace host
