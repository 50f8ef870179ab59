#pragma once

#include <functional>

#include "core/singletons/mono_strange.h"
#include "host/scene/ref.h"
#include "navigation/units/common_button_view.h"

// The home screen's buttons. Each logs its tap before it acts.
class HomeScreenEvents : public MonoStrange {
 public:
  // Weak: a button destroyed first reads as none.
  host::Ref<CommonButtonView> PlayGameButton;
  host::Ref<CommonButtonView> PlayGameButtonHard;
  host::Ref<CommonButtonView> CharSelButton;
  host::Ref<CommonButtonView> OptionButton;

  void PlayGame();
  void PlayGameHard();
  void ShowCharSelectionScreen();
  void ShowOptionsScreen();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BindButtonTaps(bool bind);
};

// The lose screen's retry: back to the home screen, not straight into a new game, with
// the offer rows cleared once home is shown.
class LoseScreenEvents : public MonoStrange {
 public:
  host::Ref<CommonButtonView> RetryButton;
  // Clears the offer rows marked shown; the offer-row state model answers it.
  std::function<void()> HideRilsShown;

  void RetryButtonTapped();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

// The options screen's back button.
class OptionsScreenEvents : public MonoStrange {
 public:
  host::Ref<CommonButtonView> BackButton;

  void BackButtonTapped();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
