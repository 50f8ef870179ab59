#pragma once

#include <functional>

#include "characters/gacha/from_gacha_screen_to_lose_screen.h"
#include "core/singletons/mono_strange.h"
#include "host/scene/ref.h"
#include "registry/types/rils_interfaces.h"

class GachaScreenUnit;

// The gacha screen's button handlers; the back key ends here too.
class GachaScreenEvents : public MonoStrange {
 public:
  host::Ref<GachaScreenUnit> gachaScreenUnit;
  FromGachaScreenToLoseScreenSignal* fromGachaScreenToLoseScreenSignal = nullptr;
  IRilsStateModel* rilsStateModel = nullptr;
  // Resets the score of the last game; the gameplay's score model answers it.
  std::function<void()> ResetCurrentScore;

  void Inject(host::inject::InjectionBinder& binder) override;

  void BuyPrizeButtonPressed();
  void BuyPrizeButtonPressedInvisible();
  void ExitButtonTapped();
  void PlayButtonPressed();

 protected:
  void OnCreate() override;
};

// The prize won, shared from the post-prize panel.
class SharePrizeButtonView : public host::Component {
 public:
  void Share();
};
