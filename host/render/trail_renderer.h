#pragma once

#include <vector>

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/renderer.h"

namespace host {

// A ribbon left behind by its moving object. Each frame (after the updates, once the
// object has moved) the position is recorded when it is far enough from the last one;
// points older than Time() fade out of the ribbon. With emitting off no new points are
// laid but the ribbon still ages away. Enabling the trail starts a fresh ribbon.
class TrailRenderer : public Renderer {
 public:
  float Time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidths(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  // Multiplies both widths, the way a single "width" setting scales the ribbon.
  void SetWidthMultiplier(float multiplier) { widthMultiplier_ = multiplier; }
  float WidthMultiplier() const { return widthMultiplier_; }
  Color StartColor() const { return startColor_; }
  Color EndColor() const { return endColor_; }
  void SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }
  float MinVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }

  void Clear() { points_.clear(); }
  size_t PointCount() const { return points_.size(); }

  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  struct Point {
    Vec3 position;
    float born;
  };
  static float Now();

  std::vector<Point> points_;  // oldest first
  float time_ = 5.0f;
  float startWidth_ = 1.0f;
  float endWidth_ = 0.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White().WithAlpha(0.0f);
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
};

}  // namespace host
