/*
 * Keeps a record of the run's games from gameplay signals, presses screen buttons or the back key
 * after a settling time, and forwards a character's contact to a tutorial trigger. The recorder
 * fills one current game from its start signal on and copies it into the list when the game is
 * lost. That state is shared by the whole process, so the static readers need no component at
 * hand. The autoplay part keeps its own timer and looks only at the navigator's current screen.
 */
#include "app/scene/scene_views.h"

#include <algorithm>
#include <string>

#include "registry/pg_sig.h"
#include "foundation/enum/enum_members.h"
#include "gameplay/character/sizer_view.h"
#include "host/engine/engine.h"
#include "host/input/input.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_button.h"
#include "navigation/juliet.h"
#include "ui/tutorial/tutorial_views.h"

namespace app::scene {
namespace {

// The current game is copied into the list at the loss, so later changes to it do not reach the
// listed copy. The flag tells a late score which of the two to fill.
struct RunGames {
  std::vector<FinishedGame> games;
  FinishedGame current;
  bool inGame = false;
};

// Lives in the function, not in the component, so the record can still be read after the component
// is destroyed. The next recorder's creation clears it.
RunGames& Recorded() {
  static RunGames recorded;
  return recorded;
}

uint64_t CurrentFrame() { return host::Engine::Current().Time().FrameCount(); }

}  // namespace

std::string GameEndRecorder::LastEnd() {
  const auto& games = Recorded().games;
  return games.empty() ? std::string() : games.back().end;
}

// Zero means no finished game as well as a finished one whose score is zero or has not arrived
// yet; the list of games tells these apart.
int GameEndRecorder::LastScore() {
  const auto& games = Recorded().games;
  return games.empty() ? 0 : games.back().score;
}

const std::vector<FinishedGame>& GameEndRecorder::Games() { return Recorded().games; }

bool GameEndRecorder::InGame() { return Recorded().inGame; }

void GameEndRecorder::OnCreate() {
  Recorded() = {};
  pgSIG::GP().GameToBeStarted.AddListener<&GameEndRecorder::OnGameStarted>(this);
  pgSIG::Char().CharParked.AddListener<&GameEndRecorder::OnParked>(this);
  pgSIG::GP().GameLost.AddListener<&GameEndRecorder::OnGameLost>(this);
  pgSIG::GP().GpSessionEnded.AddListener<&GameEndRecorder::OnSessionEnded>(this);
}

// Mirrors the listeners added at creation, since a signal must not reach a destroyed component.
// The recorded games are deliberately left in place.
void GameEndRecorder::OnDestroy() {
  pgSIG::GP().GameToBeStarted.RemoveListener<&GameEndRecorder::OnGameStarted>(this);
  pgSIG::Char().CharParked.RemoveListener<&GameEndRecorder::OnParked>(this);
  pgSIG::GP().GameLost.RemoveListener<&GameEndRecorder::OnGameLost>(this);
  pgSIG::GP().GpSessionEnded.RemoveListener<&GameEndRecorder::OnSessionEnded>(this);
}

void GameEndRecorder::OnGameStarted() {
  RunGames& run = Recorded();
  run.current = FinishedGame{};
  run.current.startFrame = CurrentFrame();
  run.inGame = true;
}

// Other parking modes are not counted. A park signalled after the loss changes only the current
// record, and the next start discards it.
void GameEndRecorder::OnParked(ParkingInfoTO park) {
  FinishedGame& game = Recorded().current;
  if (park.ParkingMode == ParkingMode::Perfect) ++game.perfectParks;
  if (park.ParkingMode == ParkingMode::Good) ++game.goodParks;
}

// The loss and the session's end (with the score) come together, in an order that
// depends on who listens first, so either may complete the game's record.
void GameEndRecorder::OnGameLost(GameOverType type) {
  RunGames& run = Recorded();
  run.current.endFrame = CurrentFrame();
  // The name is looked up among the enum's members; a value that matches none leaves the ending
  // empty.
  for (const auto& member : EnumMembers<GameOverType>()) {
    if (member.value == type) run.current.end = std::string(member.name);
  }
  run.games.push_back(run.current);
  run.inGame = false;
}

// With a score of 12 arriving first, the current record holds 12 and the loss copies it into the
// list. With the loss first, the game is listed with 0 and the flag is down, so the 12 is written
// into the last listed game. Both signals must come before the next start, which replaces the
// current record.
void GameEndRecorder::OnSessionEnded(GpSessionEndedSignal ended) {
  RunGames& run = Recorded();
  run.current.score = ended.Score;
  if (!run.inGame && !run.games.empty()) run.games.back().score = ended.Score;
}

namespace {

constexpr std::string_view kBackKey = "back key";

bool IsPopup(IDUI id) { return std::find(kPopupIds.begin(), kPopupIds.end(), id) != kPopupIds.end(); }

}  // namespace

void AutoplayHands::OnUpdate() {
  std::string_view wanted;
  if (!Juliet::IsAnyBusy()) {
    const IDUI current = Juliet::CurrentUnitID();
    if (current == IDUI::M::S1Home) wanted = "PlayInvisibleButton";
    // The lower panel is an overlay on the lose screen; Retry goes live once it is in.
    if (current == IDUI::M::S4Lose) wanted = "RetryButton";
    // A popup that comes between games (an unlocked character, the daily reward, a
    // question) is put away as a player would, or the games stop there.
    if (IsPopup(current)) wanted = kBackKey;
  }
  // A change of target restarts the timer and ends this frame's work, so a press needs the same
  // target to stay in front. A busy navigator gives an empty target, which also throws away the
  // time gathered so far.
  if (wanted != waitingFor_) {
    waitingFor_ = wanted;
    inFrontFor_ = 0.0f;
    return;
  }
  if (waitingFor_.empty()) return;
  // Unscaled time keeps counting when the game's time scale is slowed or stopped.
  inFrontFor_ += host::Engine::Current().Time().UnscaledDeltaTime();
  if (inFrontFor_ < settleSeconds) return;
  // Reset before the press, so a button that is missing or not yet interactable is tried again
  // after another full wait, one second by default, rather than on every frame.
  inFrontFor_ = 0.0f;
  if (waitingFor_ == kBackKey) {
    if (host::Input* input = host::Input::TryCurrent()) input->Injector().PressBack();
    return;
  }
  host::UIButton* button = host::UIButton::FindByName(GetScene(), waitingFor_);
  if (button != nullptr && button->Interactable()) button->Click();
}

}  // namespace app::scene

namespace app::scene {

void TutorialTriggerContact::OnTriggerEnter2D(host::BoxCollider2D& other) {
  if (other.GetComponent<CharLogicSizerView>() == nullptr) return;
  // The view is looked up on the trigger's own object; without one the contact is ignored.
  if (auto* view = GetComponent<TutorialTriggerView>()) view->OnTriggerEnter2D();
}

}  // namespace app::scene
