#pragma once

#include "host/math/rect.h"
#include "host/math/vec2.h"

namespace host {

// The logical canvas scaled uniformly to fit an output and centred in it; the rest of the
// output is bars. Maps between canvas pixels and output pixels.
struct Letterbox {
  Rect viewport;  // where the canvas lands, in output pixels
  float scale = 1.0f;

  static Letterbox Fit(Vec2 canvas, Vec2 output) {
    if (canvas.x <= 0.0f || canvas.y <= 0.0f || output.x <= 0.0f || output.y <= 0.0f) return {};
    const float scale = output.x / canvas.x < output.y / canvas.y ? output.x / canvas.x : output.y / canvas.y;
    const Vec2 size = canvas * scale;
    return {{(output.x - size.x) * 0.5f, (output.y - size.y) * 0.5f, size.x, size.y}, scale};
  }

  Vec2 ToOutput(Vec2 canvasPoint) const { return viewport.Position() + canvasPoint * scale; }
  Vec2 ToCanvas(Vec2 outputPoint) const { return (outputPoint - viewport.Position()) / scale; }
  Rect ToOutput(const Rect& canvasRect) const {
    const Vec2 min = ToOutput(canvasRect.Position());
    return {min.x, min.y, canvasRect.width * scale, canvasRect.height * scale};
  }
};

}  // namespace host
