#pragma once

#include <string>

#include "gameplay/shared/i_clonable.h"
#include "gameplay/shared/size.h"
#include "host/math/vec2.h"

// A centre-based rectangle in world units.
class Rectangle : public IClonable<Rectangle> {
 public:
  Rectangle() = default;
  Rectangle(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}

  ::Size GetSize() const { return ::Size(Width, Height); }
  host::Vec2 GetPosition() const { return host::Vec2(X, Y); }
  void SetPosition(host::Vec2 position) {
    X = position.x;
    Y = position.y;
  }
  void Apply(const Rectangle& other) { *this = other; }

  virtual std::string ToString() const;
  Rectangle Clone() const override { return *this; }

  // Centres closer than a's size on both axes. Both half-sizes count, so rectangles of
  // different sizes are judged correctly too; for equal sizes this is |dx| < w and
  // |dy| < h. Touching edges do not overlap.
  static bool AreOverlapped(const Rectangle& a, const Rectangle& b);
  static float Distance(const Rectangle& a, const Rectangle& b);

  float X = 0.0f;
  float Y = 0.0f;
  float Width = 0.0f;
  float Height = 0.0f;
};
