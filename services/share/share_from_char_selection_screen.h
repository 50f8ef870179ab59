#pragma once

#include <functional>
#include <memory>
#include <string>

#include "registry/types/id_character.h"
#include "host/capture/texture.h"
#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class SceneObject;
class UIImage;
class UIText;
}  // namespace host

class CharUIView;

// Shares one character as a card: its picture and name drawn into the screenshot area,
// captured, and handed to the share command with a text naming it. Asked for by the
// selection screen (its selected character), the unlock popup and the gacha screen.
class ShareFromCharSelectionScreen : public host::Component {
 public:
  using Callback = std::function<void()>;
  static constexpr const char* CardFileName = "VemtoCharacter.png";

  // The card's parts, inside the screenshot area. The face image is also the face's
  // renderer: it is switched off for a character whose body already holds its face.
  host::Ref<host::UIText> charName;
  host::Ref<host::UIImage> charBody;
  host::Ref<host::UIImage> charFace;
  host::Ref<host::UIImage> charBottom;
  host::Ref<host::SceneObject> clockHands;
  // Where the bottom part sits, per character; card units are these times `bottomScale`.
  host::Vec2 bottomPosDefault{0.0f, -3.26f};
  host::Vec2 bottomPosDog{0.0f, -3.29f};
  host::Vec2 bottomPosBiscotto{0.0f, -3.13f};
  host::Vec2 bottomPosVemMan{0.0f, -3.31f};
  float bottomScale = 40.0f;

  static std::string ShareText(IDCharacter id);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnShareSelected(Callback callback);
  void OnShareUnlocked(CharUIView* view, Callback callback);
  void Share(CharUIView* view, Callback callback);
  void PrepareCard(const CharUIView& view);
  host::Vec2 BottomPosition(IDCharacter id) const;
  void OnCaptured(std::shared_ptr<const host::Texture> picture);

  host::Ref<CharUIView> currentUIView;
  IDCharacter sharedChar_ = IDCharacter::Default;
  Callback onCompleted;
  bool listening_ = false;
};
