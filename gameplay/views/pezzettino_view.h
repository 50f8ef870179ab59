#pragma once

#include "host/math/rect.h"
#include "host/math/vec3.h"
#include "host/render/clipped_sprite_renderer.h"
#include "host/render/rigid_body_2d.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// A piece that breaks off and falls: two clipped sprites (children 0 and 1) on a 2D
// rigid body, thrown sideways and spinning. Ready for scene use; no game flow calls it.
class PezzettinoView : public host::Component {
 public:
  static constexpr float AngularVelocityMin = 20.0f;  // degrees per second
  static constexpr float AngularVelocityMax = 60.0f;
  static constexpr float HorizontalForceMin = 2.0f;
  static constexpr float HorizontalForceMax = 4.0f;
  static constexpr int X_SPRITE_CHILD_INDEX = 0;
  static constexpr int Y_SPRITE_CHILD_INDEX = 1;

  host::Ref<host::RigidBody2D> myRigidBody;
  host::Ref<host::ClippedSpriteRenderer> xSprite;
  host::Ref<host::ClippedSpriteRenderer> ySprite;

  void SetPosition(host::Vec3 position);
  // The windows of the two sprites, in fractions of each sprite.
  void SetCLips(host::Rect xClip, host::Rect yClip);
  // A spin drawn in [20, 60] degrees per second either way and a push drawn in [2, 4]
  // to the side the spin leans to: left when it turns counter-clockwise.
  void StartFalling();

 protected:
  void OnCreate() override;

 private:
  // The scene may build the children after this component; look again when missing.
  void FindParts();
};
