/*
 * Plays the follow buttons of two locked characters against a recording URL opener. The fixture
 * installs the opener, the test taps a button, then checks the address that was asked for, the
 * pause and resume the scene heard, and the lock in the model. The order matters: the character
 * must still be locked while the game is away, and open only after the return. A restart at the
 * end checks that both unlocks were kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/selection/char_sel_screen.h"
#include "characters/selection/selection_strip.h"
#include "characters/unlock/unlock_chars_model.h"
#include "foundation/constants/game_constants.h"
#include "host/scene/scene.h"
#include "platform/native/url_opener.h"
#include "tests/flows/main_road/game_run.h"

// Unlocking a character by following the publisher, played headless from the selection
// screen: the page opens, the game goes to the background and back, and the character
// is open from then on.
namespace {

// Writes down every pause and resume the scene is told of.
class PauseProbe : public host::Component {
 public:
  std::vector<bool> seen;

 protected:
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

struct FollowCase {
  IDCharacter character;
  const char* group;
  const char* button;
  std::string (*appAddress)();
};

const FollowCase kCases[] = {
    {IDCharacter::Pig, "FacebookGroup", "FollowFacebookButton", &GameConstants::App::FACEBOOK_APP_CORVALIS_URL},
    {IDCharacter::Bird, "TwitterGroup", "FollowTwitterButton", &GameConstants::App::TWITTER_APP_CORVALIS_URL},
};

class FollowToUnlockFlow : public ::testing::Test {
 protected:
  // Set before the test body builds its GameRun, so the game meets the recording opener from its
  // first frame.
  void SetUp() override { platform::UseUrlOpener(&opener); }
  // The opener is a member of the fixture, so the pointer is taken back before the fixture is
  // destroyed.
  void TearDown() override { platform::UseUrlOpener(nullptr); }

  platform::RecordingUrlOpener opener;
};

// Call it only on the selection screen, where an active view is there to be asked.
const host::SceneObject* ShownGroup(GameRun& run) {
  return run.Scene().FindFirstActive<CharButtonsShowerView>()->ShownGroup();
}

TEST_F(FollowToUnlockFlow, TheFollowButtonOpensThePageAndTheReturnUnlocksForGood) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("CharSelButton"); }, 5.0f));
  ASSERT_TRUE(run.TapButton("CharSelButton"));
  ASSERT_TRUE(run.WaitForScreen("CharSelScreenUnit"));
  auto& probe = run.Scene().CreateObject("PauseProbe").AddComponent<PauseProbe>();

  for (const FollowCase& follow : kCases) {
    SCOPED_TRACE(follow.button);
    ASSERT_TRUE(UnlockCharsModel::me()->IsCharLocked(follow.character));
    run.Scene().FindFirstActive<ScrollToSelectedCharView>()->ScrollTo(follow.character);
    run.StepSeconds(0.2f);
    ASSERT_EQ(ShownGroup(run)->Name(), follow.group);
    ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive(follow.button); }, 2.0f));

    // Both records are emptied for each character, which lets the checks below compare whole
    // lists: one address, then a pause alone, then the pause followed by its resume.
    opener.requested.clear();
    probe.seen.clear();
    ASSERT_TRUE(run.TapButton(follow.button));
    EXPECT_FALSE(run.ButtonLive(follow.button)) << "a tapped follow button waits for the return";
    // The app's address takes the game to the background, so the browser is not asked.
    run.StepSeconds(1.2f);
    EXPECT_EQ(opener.requested, std::vector<std::string>{follow.appAddress()});
    EXPECT_EQ(probe.seen, std::vector<bool>{true});
    EXPECT_TRUE(UnlockCharsModel::me()->IsCharLocked(follow.character)) << "still away";

    ASSERT_TRUE(run.StepUntil([&] { return UnlockCharsModel::me()->IsCharOpen(follow.character); }, 5.0f));
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, false}));
    run.Step(2);
    EXPECT_EQ(ShownGroup(run)->Name(), "PlayGroup") << "the open character can be played at once";
  }

  run.Restart();
  for (const FollowCase& follow : kCases) {
    EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(follow.character)) << follow.button;
  }
}

}  // namespace
