#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/engine/engine.h"
#include "host/input/input.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_text.h"
#include "platform/game_services/desktop_game_services.h"
#include "platform/native/native_sharing.h"
#include "platform/native/stand_in_overlay.h"
#include "platform/native/stand_in_overlay_view.h"
#include "platform/native/url_opener.h"
#include "tests/support/temp_dir.h"

// The stand-ins' own screens speak the game's language and behave as a phone's do.
namespace platform {
namespace {

class StandInOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { StandInOverlay::Shared().CloseSheet(); }
  void TearDown() override {
    StandInOverlay::Shared().CloseSheet();
    host::Localization::Shared().SetCurrentLanguage("English");
  }
  test_support::TempDir dir;
};

// A missing term gives an empty string, so two missing terms would compare equal. The German
// against English check that ends the first test rules this out for its term.
std::string In(const char* language, const char* term) {
  return host::Localization::Shared().TranslateIn(term, language).value_or("");
}

TEST_F(StandInOverlayTest, SheetsAndNoticesSpeakTheGamesLanguage) {
  host::LogCapture quiet;
  for (const char* language : {"German", "Russian", "English"}) {
    SCOPED_TRACE(language);
    host::Localization::Shared().SetCurrentLanguage(language);
    DesktopGameServices::Settings settings;
    settings.cloudPath = dir / "cloud.sqlite";
    settings.account = "ada";
    // No frame is stepped in this test, so the answer must not wait: the sheet has to be there
    // when ShowAchievements returns.
    settings.answerDelaySeconds = 0.0f;
    DesktopGameServices services(settings);
    services.ShowAchievements();
    ASSERT_TRUE(StandInOverlay::Shared().CurrentSheet().has_value());
    EXPECT_EQ(StandInOverlay::Shared().CurrentSheet()->title, In(language, "StandIns/Achievements"));
    EXPECT_EQ(StandInOverlay::Shared().CurrentSheet()->body, In(language, "StandIns/NoAchievements"));
    services.ShowLeaderboard("leaderboard_highest_score");
    EXPECT_EQ(StandInOverlay::Shared().CurrentSheet()->title, In(language, "StandIns/Leaderboard"));
    StandInOverlay::Shared().CloseSheet();

    // Taken as a starting point, since the count carries on from one language to the next. The
    // address, the review page and the share below must add one each.
    const uint64_t notices = StandInOverlay::Shared().Notices();
    DesktopUrlOpener({false, "xdg-open"}).OpenUrl("https://example.org/studio");
    EXPECT_EQ(StandInOverlay::Shared().Notice(), host::Format(In(language, "StandIns/Opening"), "https://example.org/studio"));
    // A new service starts with an empty Written list, though the outbox on disk keeps the folders
    // of the earlier languages.
    DesktopNativeSharing sharing({dir / "outbox", ""});
    sharing.OpenReviewPage(false);
    EXPECT_EQ(StandInOverlay::Shared().Notice(), In(language, "StandIns/OpeningOtherReviewPage"));
    const auto picture = dir / "Vemto_Score.jpg";
    std::ofstream(picture, std::ios::binary) << "JPEGDATA";
    sharing.ShareText("I scored 3", "", "", picture);
    ASSERT_EQ(sharing.Written().size(), 1u);
    EXPECT_EQ(StandInOverlay::Shared().Notice(), In(language, "StandIns/Shared")) << "a share gives a sign on screen";
    EXPECT_EQ(StandInOverlay::Shared().Notices(), notices + 3);
  }
  EXPECT_NE(In("German", "StandIns/Achievements"), In("English", "StandIns/Achievements"));
}

// The back key closes an open sheet and reaches nothing beneath it; with the sheet closed
// the key is the game's again.
TEST_F(StandInOverlayTest, TheBackKeyClosesTheSheet) {
  host::Engine engine;
  host::Input input(engine);
  host::Scene& scene = engine.GetScene();
  host::SceneObject& overlay = scene.CreateObject("Overlay");
  // Kept inactive until the view has its three pointers, so that it does not become active with
  // them unset.
  overlay.SetActive(false);
  host::SceneObject& sheet = scene.CreateObject("Sheet", &overlay);
  auto& title = scene.CreateObject("Title", &sheet).AddComponent<host::UIText>("");
  auto& body = scene.CreateObject("Body", &sheet).AddComponent<host::UIText>("");
  // The view sits on the parent because closing switches the sheet object off, and the view must
  // stay active to show the next one.
  auto& view = overlay.AddComponent<StandInOverlayView>();
  view.sheet = &sheet;
  view.title = &title;
  view.body = &body;
  overlay.SetActive(true);

  StandInOverlay::Shared().ShowSheet({"Leaderboard", "1.  ada  3"});
  engine.StepFrames(1);
  ASSERT_TRUE(sheet.ActiveSelf());
  EXPECT_EQ(title.Text(), "Leaderboard");

  input.Injector().PressBack();
  engine.StepFrames(1);
  EXPECT_FALSE(input.BackPressedThisFrame()) << "the sheet took the key";
  EXPECT_FALSE(StandInOverlay::Shared().CurrentSheet().has_value());
  EXPECT_FALSE(sheet.ActiveSelf());

  // The first press was used up by the sheet; this one shows that the view stops taking the key
  // once nothing is open.
  input.Injector().PressBack();
  engine.StepFrames(1);
  EXPECT_TRUE(input.BackPressedThisFrame()) << "no sheet: the game hears the key";
}

}  // namespace
}  // namespace platform
