#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/scene_views.h"
#include "registry/types/build_state.h"
#include "host/runtime/host_runtime.h"

namespace app {

// What a finished run reports about the game, read from the game's own models.
struct GameSummary {
  int gamesPlayed = 0;
  int lastScore = 0;
  int bestScore = 0;
  int coins = 0;
  std::string lastGameEnd;  // empty until a game has ended
  std::string currentUnit;  // the navigator's current screen unit
  int currentScore = 0;     // the score of the game in play, or of the last one
  bool gameInPlay = false;
  std::vector<scene::FinishedGame> games;
  std::vector<std::string> navigationStack;  // bottom first
  std::vector<int> openCharacters;           // ids, in the order they were opened
  std::string selectedSkin;                  // the chosen character's name
  std::string wornSkin;                      // the skin on the walking character; empty before one is worn
  double softBalance = 0;                    // the soft wallet, unrounded
  int cloudLoads = 0;  // cloud snapshots merged
  int cloudSaves = 0;  // cloud snapshots written
  int notificationsScheduled = 0;
  int notificationsCancelled = 0;
  int sharesWritten = 0;  // shares handed to the share sheet
  // The free gift's countdown: running, down to its last minute, seconds left, and which
  // wait of the ladder the next gift starts.
  struct GiftTimer {
    bool enabled = false;
    bool elapsed = false;
    int secondsLeft = 0;
    int waitIndex = 0;
  } giftTimer;
  // The daily chain as stored: the last day's index (-1 before any) and its time by the
  // tamper-resistant clock (empty before any), "YYYY-MM-DDTHH:MM:SSZ".
  int dailyChainIndex = -1;
  std::string dailyChainLastDate;
  std::vector<int> achievedQuests;
  std::vector<int> pendingRewards;  // quests achieved and not yet rewarded, oldest first
};

// What the command line may change in the composed scene.
struct SceneOptions {
  // Empty: the build's own state (a developer build unless configured otherwise).
  std::optional<BuildState> buildState;
  // The device's language as the device names it ("Spanish"); at a first start, with no
  // language chosen yet, the game speaks it when it has it. Empty: the default language.
  std::string deviceLanguage;
};

// Composes the scene: every object, its components and the tuning values that differ
// from the code defaults, in one fixed creation order (see game_scene.cpp). The stores
// live in host::Application::PersistentDataPath(); a second call (a restart) first lets
// go of the previous run's stores and navigator, so the previous runtime must be gone.
void BuildGameScene(host::HostRuntime& runtime, const SceneOptions& options = {});
GameSummary ReadGameSummary();

// Lets go of the scene before its runtime is destroyed: the navigator forgets its screens
// (the stores stay open for the runtime's own quit steps; the next build closes them).
// Without it, flows that run on while the scene
// is torn down (a loss animation cut short releases the lose screen) reach screens and
// models that are half gone.
void ReleaseGameScene();

// Lets the autopilot play: it parks by itself during a game and the scene presses Play
// on the home screen and Retry on the lose screen. Only the Development build state has
// the autopilot: elsewhere nothing changes and the answer is false.
bool EnableAutoplay(host::HostRuntime& runtime);
// Hands the game back to the player: the autopilot stops parking and nobody presses Play
// or Retry any more.
void DisableAutoplay(host::HostRuntime& runtime);

}  // namespace app
