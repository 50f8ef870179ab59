#pragma once

#include <string>

#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class SpriteRenderer;
class TrailRenderer;
}  // namespace host

class CharFaceExpressionView;

// Dresses the walking character, at home and in play, in the look of the skin it wears:
// the body and the trail behind it take the skin's colour and the face its resting
// picture, each time a new skin is in place. It sits beside the skin loader, on the character's root.
class CharSkinDressView : public host::Component {
 public:
  host::Ref<host::SpriteRenderer> body;
  host::Ref<CharFaceExpressionView> face;
  host::Ref<host::TrailRenderer> trail;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Dress();

  std::string restingFace;  // the face picture the character wears at rest now
};
