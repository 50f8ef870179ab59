#pragma once

#include "host/math/vec2.h"

namespace host {

// The size of the screen the game draws to, in pixels; the back end sets it when it
// opens its output and whenever that changes. Screen points have their origin at the
// bottom-left corner with y up, the way the game measures touches and camera points;
// the back end's canvas runs y down, and FromTopLeft / ToTopLeft convert.
class Screen {
 public:
  static constexpr int kReferenceWidth = 1080;
  static constexpr int kReferenceHeight = 1920;

  static int Width();
  static int Height();
  static Vec2 Size();
  // Sizes below one pixel are raised to one, so ratios and scales never divide by zero.
  static void SetSize(int width, int height);
  // Width over height.
  static float Ratio();

  static Vec2 FromTopLeft(Vec2 topLeftPoint);
  static Vec2 ToTopLeft(Vec2 screenPoint) { return FromTopLeft(screenPoint); }
};

}  // namespace host
