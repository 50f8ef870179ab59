#include "ui/screens/screen_events.h"

#include "core/registry/pg_sig.h"
#include "gameplay/score/score_model.h"
#include "ui/navigation/juliet.h"
#include "ui/units/button_tap_log.h"

namespace {

template <auto Method, class C>
void Bind(const host::Ref<CommonButtonView>& ref, C* handler, bool bind) {
  CommonButtonView* button = ref.Get();
  if (button == nullptr) return;
  const auto delegate = host::Delegate<void()>::Bind<Method>(handler);
  if (bind) {
    button->Tapped().Add(delegate);
  } else {
    button->Tapped().Remove(delegate);
  }
}

}  // namespace

void HomeScreenEvents::OnCreate() {
  MonoStrange::OnCreate();
  BindButtonTaps(true);
}

void HomeScreenEvents::OnDestroy() {
  BindButtonTaps(false);
  MonoStrange::OnDestroy();
}

void HomeScreenEvents::BindButtonTaps(bool bind) {
  Bind<&HomeScreenEvents::PlayGame>(PlayGameButton, this, bind);
  Bind<&HomeScreenEvents::PlayGameHard>(PlayGameButtonHard, this, bind);
  Bind<&HomeScreenEvents::ShowCharSelectionScreen>(CharSelButton, this, bind);
  Bind<&HomeScreenEvents::ShowOptionsScreen>(OptionButton, this, bind);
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
  Bind<&LoseScreenEvents::RetryButtonTapped>(RetryButton, this, true);
}

void LoseScreenEvents::OnDestroy() {
  Bind<&LoseScreenEvents::RetryButtonTapped>(RetryButton, this, false);
  MonoStrange::OnDestroy();
}

void LoseScreenEvents::RetryButtonTapped() {
  ButtonTapLog::Log("Lose::Inf:: Retry game");
  if (ScoreModel* score = ScoreModel::me()) score->ResetCurrentScore();
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
  const host::LifeHandle life = Life();
  Juliet::ShowUnit(IDUI::M::S1Home, Transop{}.OnS9_NextHasBeenShown([this, life] {
    if (life.Alive() && HideRilsShown) HideRilsShown();
  }));
}

void OptionsScreenEvents::OnCreate() {
  MonoStrange::OnCreate();
  Bind<&OptionsScreenEvents::BackButtonTapped>(BackButton, this, true);
}

void OptionsScreenEvents::OnDestroy() {
  Bind<&OptionsScreenEvents::BackButtonTapped>(BackButton, this, false);
  MonoStrange::OnDestroy();
}

void OptionsScreenEvents::BackButtonTapped() {
  ButtonTapLog::Log("Options:: Back button");
  Juliet::GoBack();
}
