#include "app/scene/game_scene.h"

#include "app/scene/characters_scene.h"
#include "app/scene/meta_scene.h"

#include <cstdio>

#include "shell/inject/context_boot_roots.h"
#include "registry/pg_dav.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "app/scene/scene_parts.h"
#include "app/scene/scene_views.h"
#include "app/scene/services_scene.h"
#include "characters/catalogue/char_bij.h"
#include "characters/skins/char_skin_loader.h"
#include "characters/skins/character_skin_model.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "shell/pg_tracy_helper.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "gameplay/score/score_model.h"
#include "gameplay/session/game_session_state.h"
#include "gameplay/stats/statistics_director.h"
#include "host/log/log.h"
#include "host/math/scalar.h"
#include "services/devtools/autopilot_monos.h"
#include "navigation/juliet.h"

namespace app {

// Creation order:
//  1. the stores in the data directory (JData and the region helpers read them);
//  2. the context roots, the developer-only object (off) and the initialiser root, whose
//     creation runs the start-up steps: frame settings, save region, sound volumes,
//     models, build state (switches the developer object), analytics, animation waits,
//     network initialisers;
//  3. the coin recorder read by the loss analytics;
//  4. the sound objects "name$id" and the random players for cuts and growths;
//  5. the world: camera, background, path pieces, the speed director and the record lines
//     (both before the character, whose start they must precede), the character, the zone
//     and coin templates with their pool, its holder and the spawners, the session
//     managers with the running-time tracker, the clean-up and the statistics, the game
//     input, then the gameplay HUD on the camera;
//  6. the canvas with its dispatcher and touch switch, then home (the navigator's first
//     screen) with its menu buttons, gameplay, pause, lose and its lower panel, the
//     options screen, the dimming and tap-outside overlays, the quit, statistics,
//     language and permission popups, the automatic pause, the score texts, the back key;
//  7. the economy: remote settings, ads, the skin loader on the character, the coin
//     fountain on the camera and the coin counter, then the lose screen's offer rows.
void BuildGameScene(host::HostRuntime& runtime, const SceneOptions& options) {
  // Process-wide state from a previous run in this process must not leak into this one.
  Juliet::Reinitialize();
  GameSessionState::Set(GameSessionPhase::Idle);
  PerfectStreakManager::ResetStreak();

  host::Scene& scene = runtime.GetScene();
  scene::OpenStores();
  scene::BuildStartup(scene, options);
  // Records the balance when play starts from home, so the loss reports only that
  // game's pick-ups as coins earned.
  scene.CreateObject("PGTracyHelper").AddComponent<PGTracyHelper>();
  scene::BuildSounds(scene);
  scene::BuildGameplay(scene);
  scene::BuildUi(scene, options.deviceLanguage);
  scene::BuildMeta(scene);
  scene::BuildCharacters(scene);
  scene::BuildServices(scene);
}

namespace {

std::string DateText(const System::DateTime& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.Year(), date.Month(), date.Day(), date.Hour(),
                date.Minute(), date.Second());
  return text;
}

void ReadEconomy(GameSummary& summary) {
  using Morvane::Persistency::JData;
  if (GlobalContextBootRoot::InjectionBinder != nullptr) {
    if (auto* timer = GlobalContextBootRoot::GetBinding<INextFreeGiftTimerModel>()) {
      summary.giftTimer.enabled = timer->IsEnabled();
      summary.giftTimer.elapsed = timer->HasElapsed();
      summary.giftTimer.secondsLeft = static_cast<int>(timer->GetTimerState().TotalSeconds());
      summary.giftTimer.waitIndex = timer->GetNextWaitToShow();
    }
  }
  summary.dailyChainIndex = JData::LoadInt(PGKeys::xDailyChain::LastChainIndex, -1);
  if (JData::Exists(PGKeys::xDailyChain::LastChainOpenedData)) {
    summary.dailyChainLastDate = DateText(
        JData::LoadDateTime(PGKeys::xDailyChain::LastChainOpenedData, System::DateTime(System::DateTime::MinTicks)));
  }
  for (int32_t id : pgDAV::AchievedQuests().Load()) summary.achievedQuests.push_back(id);
  for (int32_t id : pgDAV::QuestsToBeRewarded().Load()) summary.pendingRewards.push_back(id);
}

}  // namespace

GameSummary ReadGameSummary() {
  GameSummary summary;
  if (StatisticsDirector::isInScene()) summary.gamesPlayed = StatisticsDirector::me()->GamesPlayedAllTime();
  if (ScoreModel::isInScene()) summary.bestScore = ScoreModel::me()->GetBestScore();
  if (SoftCurrencyWalletModel::isInScene()) {
    summary.coins = host::Scalar::TruncToInt(SoftCurrencyWalletModel::me()->GetBalance());
  }
  if (ScoreModel::isInScene()) summary.currentScore = ScoreModel::me()->GetCurrentScore();
  summary.gameInPlay = scene::GameEndRecorder::InGame();
  summary.games = scene::GameEndRecorder::Games();
  summary.navigationStack = Juliet::NavigationStackNames();
  summary.lastScore = scene::GameEndRecorder::LastScore();
  summary.lastGameEnd = scene::GameEndRecorder::LastEnd();
  summary.currentUnit = Juliet::CurrentUnitName();
  if (UnlockCharsModel::isInScene()) {
    for (int32_t id : UnlockCharsModel::me()->GetOpenedCharsInt()) summary.openCharacters.push_back(id);
  }
  if (CharacterSkinModel::isInScene()) {
    summary.selectedSkin = std::string(CharBij::ValueName(CharacterSkinModel::me()->CurrentSkin));
  }
  if (auto* loader = host::Engine::Current().GetScene().FindFirstActive<CharSkinLoader>()) {
    if (auto worn = loader->CurrentLoadedSkin()) summary.wornSkin = std::string(CharBij::ValueName(*worn));
  }
  if (SoftCurrencyWalletModel::isInScene()) summary.softBalance = SoftCurrencyWalletModel::me()->GetBalance();
  scene::ReadServicesSummary(summary);
  ReadEconomy(summary);
  return summary;
}

void ReleaseGameScene() { Juliet::Reinitialize(); }

bool EnableAutoplay(host::HostRuntime& runtime) {
  host::Scene& scene = runtime.GetScene();
  // Looked up, never created: outside a developer build there is none to switch on.
  auto* autopilot = scene.FindFirstActive<AutopilotMonos>();
  if (autopilot == nullptr || !autopilot->Abilitated) return false;
  autopilot->AutoPilot = true;
  if (scene.FindFirstActive<scene::AutoplayHands>() == nullptr) {
    scene.CreateObject("AutoplayHands").AddComponent<scene::AutoplayHands>();
  }
  return true;
}

void DisableAutoplay(host::HostRuntime& runtime) {
  host::Scene& scene = runtime.GetScene();
  if (auto* autopilot = scene.FindFirstActive<AutopilotMonos>()) autopilot->AutoPilot = false;
  if (auto* hands = scene.FindFirstActive<scene::AutoplayHands>()) scene.Destroy(hands->Object());
}

}  // namespace app
