/*
 * Records where a moving object has been and draws those positions as a ribbon of triangles. The
 * late update drops expired points before it lays a new one; Render only reads them, adding the
 * object's current position as the head while emitting.
 */
#include "host/render/trail_renderer.h"

#include <algorithm>

#include "host/engine/engine.h"
#include "host/scene/transform.h"

namespace host {

// Without a current engine the time reads as 0.
float TrailRenderer::Now() {
  Engine* engine = Engine::TryCurrent();
  return engine != nullptr ? engine->Time().Time() : 0.0f;
}

void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::OnLateUpdate() {
  const float now = Now();
  // Points are stored in order of birth, so the expired ones lead the list. With a time of 5, a
  // point born at 2 goes once the clock reaches 7.
  const auto expired = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.born < time_; });
  points_.erase(points_.begin(), expired);
  if (!emitting_) return;
  const Vec3 position = GetTransform().Position();
  // Distance is measured from the last recorded point, not the last frame, so slow movement still
  // adds up to a new point.
  if (points_.empty() || Vec3::Distance(points_.back().position, position) >= minVertexDistance_) {
    points_.push_back({position, now});
  }
}

void TrailRenderer::Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const {
  // The ribbon runs from the oldest point to where the object is now.
  const size_t count = points_.size() + (emitting_ ? 1 : 0);
  // One point has no direction to draw along, and ageAt divides by time_.
  if (count < 2 || time_ <= 0.0f) return;
  const float now = Now();
  const Vec3 head = GetTransform().Position();
  auto pointAt = [&](size_t i) { return i < points_.size() ? points_[i].position : head; };
  auto ageAt = [&](size_t i) {
    const float age = i < points_.size() ? now - points_[i].born : 0.0f;
    // SetTime may have shortened the life since the last late update, leaving points older than
    // it.
    return std::clamp(age / time_, 0.0f, 1.0f);
  };

  scratch.vertices.clear();
  scratch.indices.clear();
  const float pixels = view.PixelsPerUnit() * widthMultiplier_;
  for (size_t i = 0; i < count; ++i) {
    const Vec2 here = view.ToCanvas(pointAt(i));
    // Inner points take their direction from both neighbours, which smooths the bends; an end
    // point stands in for its own missing neighbour.
    const Vec2 before = view.ToCanvas(pointAt(i > 0 ? i - 1 : i));
    const Vec2 after = view.ToCanvas(pointAt(i + 1 < count ? i + 1 : i));
    const Vec2 along = (after - before).Normalized();
    const Vec2 across{-along.y, along.x};
    const float t = ageAt(i);
    // Age 0 is the newest end, which carries the start width and colour.
    const float halfWidth = (startWidth_ + (endWidth_ - startWidth_) * t) * pixels * 0.5f;
    const Color32 color = Color32::FromColor(Color::Lerp(startColor_, endColor_, t));
    scratch.vertices.push_back({here + across * halfWidth, color, {}});
    scratch.vertices.push_back({here - across * halfWidth, color, {}});
    if (i + 1 < count) {
      const uint32_t base = static_cast<uint32_t>(i * 2);
      // Each point owns two vertices, so segment 1 starts at vertex 2 and makes triangles 2, 3, 4
      // and 3, 5, 4.
      scratch.indices.insert(scratch.indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    }
  }
  list.AddMesh(scratch.vertices, scratch.indices);
}

}  // namespace host
