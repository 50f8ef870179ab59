#pragma once

#include <vector>

#include "host/math/color.h"
#include "host/math/mat4.h"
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
  // Spheres, cubes and frustums keep the drawing matrix they were drawn with; lines are
  // recorded already mapped by it.
  struct WireSphere {
    Vec3 center;
    float radius;
    Color color;
    Mat4 matrix = Mat4::Identity();
  };
  struct WireCube {
    Vec3 center;
    Vec3 size;
    Color color;
    Mat4 matrix = Mat4::Identity();
  };
  // A view volume with its apex at center looking along +z: fov is the vertical field
  // of view in degrees, the near and far rectangles lie at minRange and maxRange.
  struct Frustum {
    Vec3 center;
    float fov;
    float maxRange;
    float minRange;
    float aspect;
    Color color;
    Mat4 matrix = Mat4::Identity();
  };

  // The colour of everything drawn next; white at start.
  static Color GetColor();
  static void SetColor(Color color);
  static void DrawLine(Vec3 from, Vec3 to);
  static void DrawWireSphere(Vec3 center, float radius);
  static void DrawWireCube(Vec3 center, Vec3 size);
  // A line from from to from + direction.
  static void DrawRay(Vec3 from, Vec3 direction);
  // Lines of dashLength with gapLength between them from from towards to; the dashes are
  // shortened so that whole ones would fill the line, a gap of 0 is as long as a dash, and
  // a line shorter than one dash is drawn whole. A dash length of 0 or less draws nothing
  // on a longer line.
  static void DrawDashedLine(Vec3 from, Vec3 to, float dashLength, float gapLength);
  static void DrawFrustum(Vec3 center, float fov, float maxRange, float minRange, float aspect);
  // The matrix every coordinate drawn next goes through; the identity at start.
  static const Mat4& Matrix();
  static void SetMatrix(const Mat4& matrix);

  static const std::vector<Line>& Lines();
  static const std::vector<WireSphere>& Spheres();
  static const std::vector<WireCube>& Cubes();
  static const std::vector<Frustum>& Frustums();
  // Forgets everything drawn and resets the colour to white and the matrix to the identity.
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
