#pragma once

#include <string_view>

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/transform.h"

// One rectangle of the background painted with a vertical two-colour gradient (the
// gradient quad on the piece or below it).
class FloatingBGPieceView : public host::Component {
 public:
  static constexpr std::string_view MATERIAL_BOTTOM_COLOR = "_Color";
  static constexpr std::string_view MATERIAL_TOP_COLOR = "_Color2";

  float Y() const;
  void SetY(float y);
  float HalfHeight() const;
  void SetTopColor(host::Color color);
  void SetBottomColor(host::Color color);
  void SetColors(host::Color bottom, host::Color top);
  host::Color TopColor() const;
  host::Color BottomColor() const;
  void SetInitialPosition() { GetTransform().SetLocalPosition(myInitialPosition); }

 protected:
  void OnCreate() override { myInitialPosition = GetTransform().LocalPosition(); }

 private:
  host::Vec3 myInitialPosition;
};
