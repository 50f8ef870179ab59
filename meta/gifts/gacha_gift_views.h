#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "characters/coins/coins_views.h"
#include "host/scene/ref.h"
#include "registry/types/gacha_gift_triggered_anims.h"
#include "registry/types/id_rils.h"
#include <utility>

#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/render/clip_animator.h"
#include "host/scene/component.h"
#include "host/tween/tween.h"
#include "navigation/transit.h"

namespace host {
class SpriteRenderer;
class UIImage;
class RectTransform;
}  // namespace host

// The gift box: its entering and opening clips hold the gift flow on two walls, ended by
// the clips' end events.
class GachaGiftView : public host::Component, public host::AnimationEventReceiver {
 public:
  static constexpr std::string_view ANIM_ENTER_TRIG = "Enter";
  static constexpr std::string_view ANIM_OPEN_TRIG = "Open";
  static constexpr std::string_view BACK_TO_INITIAL = "BackToInitial";
  static constexpr int32_t EnterWall = 264050;
  static constexpr int32_t OpenWall = 264051;
  static constexpr int32_t OpenSound = 506;

  void playAnim(GachaGiftTriggeredAnims anim);
  void AnimEnterEndsNow();
  void AnimOpenEndsNow();
  void OnAnimationEvent(std::string_view operation) override;

  float del4StopTamburi = 1.5f;
  host::Ref<host::ClipAnimator> myAnimator;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnTransition(Transit transit);
};

// The picture on the box, never the same twice in a row. The ids name the gift pictures
// of the sprite collection `pictures` holds, in that order.
class GachaGiftRandomImgChooserView : public host::Component {
 public:
  static constexpr int32_t AtlasCodeImg2 = 50;
  static constexpr int32_t AtlasCodeImg3 = 54;
  static constexpr int32_t AtlasCodeImg4 = 51;
  static constexpr int32_t AtlasCodeImg5 = 52;

  void ChooseRandomImg();
  void InitMe() {}
  void ShowMe() { ChooseRandomImg(); }
  void HideMe() {}

  int32_t chosenImage = -1;
  int32_t lastImgChosen = AtlasCodeImg2;
  std::vector<int32_t> allgifts;
  host::Ref<host::UIImage> myTk2dSprite;
  // The look of each picture id; an id without one keeps the current look.
  std::vector<std::pair<int32_t, host::Color>> pictures;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ShowPicture();
};

// The gift's earned coins on a band: they come in with the after-opening part (never at
// the scene's first enabling) and count up after the double-coins video.
class EarnedCoinsFromGiftView : public EarnedCoinsTextUpdater {
 public:
  static constexpr int32_t EarnedSound = 223;

  void UpdateTextFromSignal(int32_t coins, IdRILS row);
  void UpdateTextWithAnim(IdRILS row, int32_t start, int32_t end);

  float BigFasciaNumbCoinsAnimInDur = 0.2f;
  float del4ShowingText = 0.25f;
  host::Vec2 TextEnterVector{0.3f, 0.3f};
  float TextEnterDur = 0.25f;
  int32_t TextEnterVibratio = 1;
  float TextEnterElast = 10.0f;
  float del4EarnedCoinsSound = 0.05f;
  host::Ref<host::RectTransform> fasciaFixo;
  float fasciaDefHieght = 0.0f;
  host::Ref<host::Transform> textFixo;
  bool FirstEnableSkipped = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Close();
  host::Tween band;
  host::Tween punch;
};
