#pragma once

#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// A crush of the zone under the character, kept ready for the scene: it reports how long
// it lasts and animates nothing yet.
class ParkingZoneCrushAnimView : public host::Component {
 public:
  static constexpr host::Color INTERNO_HIGHLIGHT_COLOR{148.0f / 255.0f, 148.0f / 255.0f, 148.0f / 255.0f, 1.0f};

  host::Ref<host::SlicedSpriteRenderer> InternoSprite;
  float deltaY = 0.0f;
  float animTime = 0.0f;
  host::Vec3 defaultLocalPosition;

  float PlayCrushAnim() const { return animTime; }
};

// A highlight of the zone, kept ready for the scene; it has no look of its own yet.
class ParkingZoneHighlightAnimView : public host::Component {};
