#pragma once

// A width and height pair in world units.
struct Size {
  Size() = default;
  Size(float width, float height) : width(width), height(height) {}

  bool operator==(const Size&) const = default;

  float width = 0.0f;
  float height = 0.0f;
};
