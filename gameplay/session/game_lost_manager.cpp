/*
 * Ends a game in one synchronous step followed by a chain of callbacks. Handle settles score,
 * analytics and the end record while the watch still holds this game's time, then waits for the
 * loss animation. From there each wait or screen transition calls the next method: lose screen,
 * offer rows, touch back on, and last the lower panel, which is timed in OnUpdate. A new step has
 * to pass control on in the same way, or the chain stops there.
 */
#include "gameplay/session/game_lost_manager.h"
#include "gameplay/session/loss_flow_services.h"

#include <string>

#include "characters/catalogue/char_bij.h"
#include "characters/skins/character_skin_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "foundation/analytics/tracy.h"
#include "foundation/waller/wallen.h"
#include "foundation/waller/waller.h"
#include "gameplay/path/path_walker.h"
#include "gameplay/score/score_model.h"
#include "gameplay/session/game_session_state.h"
#include "gameplay/session/stop_watch_monos.h"
#include "gameplay/speed/game_speed_director.h"
#include "host/engine/engine.h"
#include "host/inject/injection_binder.h"
#include "host/log/log.h"
#include "host/scene/ref.h"
#include "navigation/juliet.h"

using Morvane::Library::Tracy;
using Morvane::Library::Wallen;
using Morvane::Library::Waller;
using Morvane::Library::WaitCallback;
using Morvane::Library::JSignal::JSignall;
using Morvane::Library::Keeper::Keeper;
using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Library::ToggleSystem::Toggler;

void GameLostManager::Inject(host::inject::InjectionBinder& binder) {
  // The offer rows are optional: without a binding the pointer keeps its value, null by default,
  // and onNewRecordEnded_ShowRils goes on without them.
  if (binder.HasBinding<IRilsShower>()) rilsShower = binder.GetInstance<IRilsShower>();
}

void GameLostManager::Handle(GameOverType /*gameOverType*/) {
  if (!GameSessionState::IsPlaying()) return;
  // The phase changes before any signal fires, so a listener that reports the loss again is turned
  // away by the check above.
  GameSessionState::Set(GameSessionPhase::Lost);

  ScoreModel& score = *ScoreModel::me();
  // This comes before the analytics and the end record, so both carry the best score with this
  // game included. With an old best of 40 and a score of 55 they report 55 for both.
  score.UpdateBestScore();
  StopWatch& gpwatch = StopWatchMonos::me()->Get(pgStopWatch::GamePlayed);
  gpwatch.Stop();
  TracyLogs(gpwatch);

  const GpSessionEndedSignal ended{gpwatch.Elapsed(), score.GetCurrentScore(), score.GetBestScore()};
  JSignall<GpSessionEndedSignal>::Fire(ended);
  pgSIG::GP().GpSessionEnded.Fire(ended);
  // Reset only after the analytics and the record have read the elapsed time; any earlier and both
  // would report zero. The next game then counts from zero.
  gpwatch.Reset();

  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToLost);
  Toggler::Toggle(IDToggles::T04_MAINCHAR_INPUT, ToggleState::Off);
  Waller::WaitForThinWall(LossAnimationWall,
                          WaitCallback::Bind<&GameLostManager::onAnimLoseCharEnded_ShowLoseScreen>(this));
}

void GameLostManager::TracyLogs(const StopWatch& gpwatch) {
  ScoreModel& score = *ScoreModel::me();
  const IGameStartCoins* helper = Keeper::Get<IGameStartCoins>();
  const float coinsAtInit = helper != nullptr ? helper->CoinsAtGameStart() : 0.0f;
  // Earnings are a difference of balances: 120 coins at the start and 150 now give 30.
  const float coinsEarned = SoftCurrencyWalletModel::me()->GetBalance() - coinsAtInit;

  const std::string current = std::to_string(score.GetCurrentScore());
  const std::string best = std::to_string(score.GetBestScore());
  // The flag still tells about this game although the best score has been raised by now; only
  // ResetCurrentScore clears it.
  const std::string exceeded = Tracy::BoolText(score.IsBestScoreExceeded());
  const std::string duration = Tracy::DurationText(gpwatch.Elapsed().TotalSeconds());
  const std::string character = CharBij::GetCharGPNameEngTruncated(CharacterSkinModel::me()->CurrentSkin);
  const std::string coins = Tracy::FloatText(coinsEarned);
  const std::string rawSpeed = Tracy::FloatText(PathWalker::CurrentSpeed);
  const std::string scale = Tracy::FloatText(GameSpeedDirector::SpeedScale);
  Tracy::Log("GamePlayed", {"Score", current, "Best score", best, "Best score exceedeed", exceeded,
                            "Game duration (s)", duration, "Char Id selected", character, "Coins earned in GP",
                            coins, "GP raw speed", rawSpeed, "GP scale speed %", scale});
  // A balance that stayed level or fell during the game logs no earnings event.
  if (coinsEarned > 0.0f) Tracy::Log("Coins Earned", {"Coins origin", "From gameplay", "Coins quantity", coins});
}

void GameLostManager::onAnimLoseCharEnded_ShowLoseScreen() {
  // The lose animation also ends when the scene is torn down mid-way; there is no lose
  // screen to show then, and its units may already be gone.
  if (GetScene().IsClearing()) return;
  // The transition may finish after this component is gone, so the callback holds a Ref and tests
  // it instead of using a bare this.
  host::Ref<GameLostManager> self(this);
  Juliet::ShowUnit(IDUI::M::S4Lose, Showpar(true), Transop().OnS99_TransEnded([self] {
    if (self) self->onLoseShown_ShowRILS();
  }));
}

void GameLostManager::onLoseShown_ShowRILS() {
  // Touch stays off through the new-record animation and the offer rows; ShowLoseScreenUiInf turns
  // it on again.
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::Off);
  Waller::WaitForThinWall(NewRecordAnimationWall,
                          WaitCallback::Bind<&GameLostManager::onNewRecordEnded_ShowRils>(this));
}

void GameLostManager::onNewRecordEnded_ShowRils() {
  if (rilsShower != nullptr) {
    rilsShower->ShowRils();
  } else {
    host::Log::Warning("GameLostManager: no offer rows to show");
  }
  // The wait is set up with or without offer rows, because its callback is what gives touch back
  // and starts the lower panel's countdown.
  Wallen::WaitOperation(RilsShowingOperation, WaitCallback::Bind<&GameLostManager::ShowLoseScreenUiInf>(this));
}

void GameLostManager::ShowLoseScreenUiInf() {
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::On);
  const ILosePanelTiming* panel = Keeper::Get<ILosePanelTiming>();
  // Any value from zero up arms the countdown in OnUpdate. Without a panel service the delay is 0,
  // so the next update already ends it.
  lowerPanelDelayLeft_ = panel != nullptr ? panel->FirstShowDelay() : 0.0f;
}

// The lower panel's delayed entry runs here, so it dies with this component.
void GameLostManager::OnUpdate() {
  if (lowerPanelDelayLeft_ < 0.0f) return;
  lowerPanelDelayLeft_ -= host::Engine::Current().Time().DeltaTime();
  if (lowerPanelDelayLeft_ > 0.0f) return;
  // Back to the idle value before the panel enters, so one countdown leads to at most one entry.
  lowerPanelDelayLeft_ = -1.0f;
  // The player can leave during the delay, since touch is already on; the panel enters only if the
  // lose screen is still the current one.
  if (Juliet::CurrentUnitID() == IDUI::M::S4Lose) Juliet::EnterIndieUnit(IDUI::M::S4bLoseInf);
}
