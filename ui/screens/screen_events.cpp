/*
 * Turns button taps on the home, lose and options screens into signals or navigation. Each class
 * binds its buttons on creation and unbinds them on destruction, the last argument of BindTapped
 * choosing which. Both play buttons fire the same GameToBeStarted signal and differ here only in
 * their log line. The remaining taps call the navigator, and a retry resets the game's state
 * before it does.
 */
#include "ui/screens/screen_events.h"

#include "registry/pg_sig.h"
#include "gameplay/score/score_model.h"
#include "navigation/juliet.h"
#include "navigation/units/button_tap_log.h"

void HomeScreenEvents::OnCreate() {
  MonoStrange::OnCreate();
  BindButtonTaps(true);
}

void HomeScreenEvents::OnDestroy() {
  BindButtonTaps(false);
  MonoStrange::OnDestroy();
}

// One list serves both directions, so a button added here is bound and unbound alike.
void HomeScreenEvents::BindButtonTaps(bool bind) {
  CommonButtonView::BindTapped<&HomeScreenEvents::PlayGame>(PlayGameButton, this, bind);
  CommonButtonView::BindTapped<&HomeScreenEvents::PlayGameHard>(PlayGameButtonHard, this, bind);
  CommonButtonView::BindTapped<&HomeScreenEvents::ShowCharSelectionScreen>(CharSelButton, this, bind);
  CommonButtonView::BindTapped<&HomeScreenEvents::ShowOptionsScreen>(OptionButton, this, bind);
}

void HomeScreenEvents::PlayGame() {
  ButtonTapLog::Log("Home:: Play (invisible)");
  pgSIG::GP().GameToBeStarted.Fire();
}

void HomeScreenEvents::PlayGameHard() {
  ButtonTapLog::Log("Home:: Play (hard)");
  pgSIG::GP().GameToBeStarted.Fire();
}

void HomeScreenEvents::ShowCharSelectionScreen() {
  ButtonTapLog::Log("Home:: Char selection");
  Juliet::ShowUnit(IDUI::M::S6CharSel);
}

void HomeScreenEvents::ShowOptionsScreen() {
  ButtonTapLog::Log("Home:: Options");
  Juliet::ShowUnit(IDUI::M::S5Options);
}

void LoseScreenEvents::OnCreate() {
  MonoStrange::OnCreate();
  CommonButtonView::BindTapped<&LoseScreenEvents::RetryButtonTapped>(RetryButton, this, true);
}

void LoseScreenEvents::OnDestroy() {
  CommonButtonView::BindTapped<&LoseScreenEvents::RetryButtonTapped>(RetryButton, this, false);
  MonoStrange::OnDestroy();
}

void LoseScreenEvents::RetryButtonTapped() {
  ButtonTapLog::Log("Lose::Inf:: Retry game");
  // Without a score model the reset is skipped and the retry still goes on to the home screen.
  if (ScoreModel* score = ScoreModel::me()) score->ResetCurrentScore();
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
  const host::LifeHandle life = Life();
  // The transition can end after this object is gone, so the handle is tested before HideRilsShown
  // is read; an unset function is skipped.
  Juliet::ShowUnit(IDUI::M::S1Home, Transop{}.OnS9_NextHasBeenShown([this, life] {
    if (life.Alive() && HideRilsShown) HideRilsShown();
  }));
}

void OptionsScreenEvents::OnCreate() {
  MonoStrange::OnCreate();
  CommonButtonView::BindTapped<&OptionsScreenEvents::BackButtonTapped>(BackButton, this, true);
}

void OptionsScreenEvents::OnDestroy() {
  CommonButtonView::BindTapped<&OptionsScreenEvents::BackButtonTapped>(BackButton, this, false);
  MonoStrange::OnDestroy();
}

void OptionsScreenEvents::BackButtonTapped() {
  ButtonTapLog::Log("Options:: Back button");
  // No target is named here: the navigator picks the screen to return to.
  Juliet::GoBack();
}
