#pragma once

#include "registry/types/id_character.h"
#include "navigation/i_unit.h"
#include "navigation/units/common_screen_unit.h"

// The selection screen's watch-to-know-more button, an overlay under a locked quest
// character: a watched video (product 202) reveals the character's quest. Its visible
// body is its parent object.
class WatchToKnowMoreButtonView : public CommonScreenUnit, public IWarmuppable<IDCharacter> {
 public:
  static constexpr int32_t ProductId = 202;

  IDUI ID() const override { return IDUI::Indies::WatchToKnow; }
  void Warmup(IDCharacter id) override { idCharToKnowMore = id; }
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override { CommonEnableBridges(); }
  void DisableBridges() override { CommonDisableBridges(); }
  void OnTap();

  IDCharacter idCharToKnowMore = IDCharacter::Default;

 private:
  void OnVideResult(bool watched);
  void SetBodyScale(float scale);
};
