/*
 * Boots the game scene on a temporary data directory and drives it as a player would, for tests
 * that inherit from this fixture. The constructor subscribes to the game's signals, writes the
 * preferences and boots; the handlers then fill the public records while the helpers step the
 * engine. Restart replaces the runtime but keeps the directory, the subscriptions and the records.
 * Time passes only when a helper steps it, so a test can stop on an exact frame.
 */
#include "tests/flows/gameplay/gameplay_flow.h"

#include <string>

#include "app/scene/game_scene.h"
#include "registry/pg_sig.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/character/char_model.h"
#include "gameplay/park/parking_mode_checker_monos.h"
#include "gameplay/path/path_walker.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/input/input.h"
#include "host/store/prefs.h"
#include "host/ui/input_dispatcher.h"
#include "host/ui/ui_button.h"
#include "navigation/juliet.h"

// The listeners come first so that signals fired while the scene is built are heard too. The
// preferences must be on disk before Boot starts the game that reads them.
GameplayFlow::GameplayFlow() : dataDirectory_("vemto-gpflow") {
  pgSIG::Char().CharParked.AddListener<&GameplayFlow::OnParked>(this);
  pgSIG::GP().GameTapEvent.AddListener<&GameplayFlow::OnTapEvent>(this);
  pgSIG::Char().CharBeganGrowing.AddListener<&GameplayFlow::OnBeganGrowing>(this);
  pgSIG::Char().CharCutted.AddListener<&GameplayFlow::OnCut>(this);
  pgSIG::GP().GameLost.AddListener<&GameplayFlow::OnLost>(this);
  pgSIG::UI().HomeFirstEnter.AddListener<&GameplayFlow::OnHomeFirstEnter>(this);
  SkipTutorial();
  Boot();
}

// The signals are not owned by the fixture, so every listener added in the constructor is removed
// here, and before Shutdown, so that nothing told during the teardown is recorded.
GameplayFlow::~GameplayFlow() {
  pgSIG::Char().CharParked.RemoveListener<&GameplayFlow::OnParked>(this);
  pgSIG::GP().GameTapEvent.RemoveListener<&GameplayFlow::OnTapEvent>(this);
  pgSIG::Char().CharBeganGrowing.RemoveListener<&GameplayFlow::OnBeganGrowing>(this);
  pgSIG::Char().CharCutted.RemoveListener<&GameplayFlow::OnCut>(this);
  pgSIG::GP().GameLost.RemoveListener<&GameplayFlow::OnLost>(this);
  pgSIG::UI().HomeFirstEnter.RemoveListener<&GameplayFlow::OnHomeFirstEnter>(this);
  Shutdown();
}

// A player who has been through the tutorial: every game here is a game of their own,
// not the guided first one.
void GameplayFlow::SkipTutorial() {
  // The store is local, so it is closed again before Boot. Keys are the decimal text of their
  // numbers.
  host::Prefs store(dataDirectory_.Path() / "prefs.sqlite");
  store.SetInt(std::to_string(PGKeys::xTutorial::IsActive), 0);
  store.SetInt(std::to_string(PGKeys::xTutorial::PlayedOnce), 1);
  ASSERT_TRUE(store.Save());
}

void GameplayFlow::Restart() {
  Shutdown();
  Boot();
}

void GameplayFlow::Boot() {
  host::Application::SetPersistentDataPath(dataDirectory_.Path());
  host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight);
  host::HostRuntimeOptions options;
  options.engine.frameSeconds = 1.0f / 60.0f;
  options.engine.seed = 11;
  runtime_ = std::make_unique<host::HostRuntime>(options);
  // Cleared before the scene is built, so that a home entry told during the build is not wiped out
  // afterwards.
  homeEntered_ = false;
  app::BuildGameScene(*runtime_);
}

void GameplayFlow::Shutdown() {
  // The scene is released while the runtime it was built on still exists.
  app::ReleaseGameScene();
  runtime_.reset();
}

void GameplayFlow::Tap(host::Vec2 screen) {
  runtime_->GetInput().Injector().Tap(screen);
  Step(2);
}

bool GameplayFlow::TapButton(std::string_view name) {
  auto* dispatcher = runtime_->GetScene().FindFirstActive<host::InputDispatcher>();
  // No frame passes when the tap is refused, so the caller finds the game as it was.
  if (dispatcher == nullptr || !dispatcher->TapButton(name)) return false;
  Step(2);
  return true;
}

// A button that could be pressed still counts as dead while the dispatcher is disabled, because no
// tap would reach it.
bool GameplayFlow::ButtonLive(std::string_view name) const {
  const auto* dispatcher = runtime_->GetScene().FindFirstActive<host::InputDispatcher>();
  const host::UIButton* button = host::UIButton::FindByName(runtime_->GetScene(), name);
  return dispatcher != nullptr && dispatcher->Enabled() && button != nullptr && button->Interactable();
}

bool GameplayFlow::WaitForScreen(std::string_view unitName, float maxSeconds) {
  return StepUntil([&] { return !Juliet::IsAnyBusy() && Juliet::CurrentUnitName() == unitName; }, maxSeconds);
}

bool GameplayFlow::Walking() const {
  const auto* walker = runtime_->GetScene().FindFirstActive<PathWalker>();
  return walker != nullptr && walker->IsWalking() && !walker->IsPaused();
}

// A failed assertion in this and the other void helpers ends only the helper; the test body runs
// on with the failure recorded.
void GameplayFlow::StartGame() {
  ASSERT_TRUE(WaitForHome());
  ASSERT_TRUE(StepUntil([&] { return ButtonLive("PlayInvisibleButton"); }, 5.0f));
  Tap();
  ASSERT_TRUE(WaitForScreen("GPScreenUnit"));
  ASSERT_TRUE(StepUntil([&] { return Walking(); }, 3.0f));
}

void GameplayFlow::TapWithin(float distance) {
  // The condition is tested before each step, so a character already within the distance is tapped
  // at once. Otherwise the tap comes on the first frame that is close enough, at or a little under
  // the distance asked for.
  ASSERT_TRUE(StepUntil([&] { return Rectangle::Distance(CharacterRectangle(), ZoneRectangle()) <= distance; },
                        10.0f))
      << "the character never came within " << distance << " of the zone's centre";
  Tap();
}

void GameplayFlow::WaitForLoseScreen() {
  ASSERT_TRUE(StepUntil([&] { return !Juliet::IsAnyBusy() && ButtonLive("RetryButton"); }, 20.0f));
}

void GameplayFlow::RetryToHome() {
  ASSERT_TRUE(TapButton("RetryButton"));
  ASSERT_TRUE(WaitForHome());
}

Rectangle GameplayFlow::CharacterRectangle() {
  return ParkingModeCheckerMonos::CharRectangle().value_or(Rectangle());
}

// Far away when there is no zone, so nothing steps into it by accident.
Rectangle GameplayFlow::ZoneRectangle() {
  // With a character near the start of the road, the distance comes to about a million, so
  // TapWithin times out instead of tapping.
  return ParkingModeCheckerMonos::CurrentZoneRectangle().value_or(Rectangle(0, 1e6f, 0, 0));
}

host::Vec3 GameplayFlow::CharacterPosition() { return CharModel::me()->CharRootTransform()->Position(); }

void GameplayFlow::OnParked(ParkingInfoTO info) {
  // Every park goes into both records: parks keeps its details, order keeps its place among the
  // growths.
  parks.push_back(info);
  order.emplace_back("Parked");
}

void GameplayFlow::OnTapEvent(GameTapEvent event) { tapEvents.push_back(event); }

void GameplayFlow::OnBeganGrowing() { order.emplace_back("Grow"); }

// The zone is still the current one here: the spawner moves on only once the park is told.
void GameplayFlow::OnCut(CutInfo) { lastCut = CutSeen{CharacterRectangle(), ZoneRectangle()}; }

void GameplayFlow::OnLost(GameOverType type) { losses.push_back(type); }
