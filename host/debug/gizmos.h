#pragma once

#include <vector>

#include "host/math/color.h"
#include "host/math/vec3.h"

namespace host {

// Editor-style drawing aids. There is no editor here: what helpers draw is recorded, so
// tests (and a debug overlay, if one is ever wanted) can read it back. Drawing happens
// only when something asks for it, as an editor asks components to draw their gizmos.
class Gizmos {
 public:
  struct Line {
    Vec3 from;
    Vec3 to;
    Color color;
  };
  struct WireSphere {
    Vec3 center;
    float radius;
    Color color;
  };
  struct WireCube {
    Vec3 center;
    Vec3 size;
    Color color;
  };

  // The colour of everything drawn next; white at start.
  static Color GetColor();
  static void SetColor(Color color);
  static void DrawLine(Vec3 from, Vec3 to);
  static void DrawWireSphere(Vec3 center, float radius);
  static void DrawWireCube(Vec3 center, Vec3 size);

  static const std::vector<Line>& Lines();
  static const std::vector<WireSphere>& Spheres();
  static const std::vector<WireCube>& Cubes();
  // Forgets everything drawn and resets the colour to white.
  static void Clear();
};

// Lines drawn into the world for a number of seconds (0: this frame only), recorded
// like the gizmos.
class DebugDraw {
 public:
  struct Line {
    Vec3 start;
    Vec3 end;
    Color color;
    float duration;
    bool depthTest;
  };

  static void DrawLine(Vec3 start, Vec3 end, Color color = Color::White(), float duration = 0.0f,
                       bool depthTest = true);
  static const std::vector<Line>& Lines();
  static void Clear();
};

// Whether the program runs inside an editor and whether it is playing. A plain run is
// playing outside any editor; tools and tests may say otherwise.
class EditorState {
 public:
  static bool IsEditor();
  static bool IsPlaying();
  static void Set(bool isEditor, bool isPlaying);
};

}  // namespace host
