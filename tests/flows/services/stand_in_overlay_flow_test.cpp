/*
 * Brings the game to the points where a phone service would take over and checks the sheet or
 * notice shown instead, reading words from scene objects and, where being seen matters, pixels
 * from captured frames. The sheet stays until its close button is tapped, while the notice leaves
 * by itself. Tests that capture pixels are skipped when no SDL renderer can be created; the others
 * need only the scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/backend/sdl_backend.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "host/ui/ui_view.h"
#include "platform/game_services/desktop_game_services.h"
#include "platform/native/url_opener.h"
#include "registry/pg_sig.h"
#include "tests/flows/main_road/game_run.h"

// What the phone's own screens show, the desktop stand-ins draw: the game services'
// leaderboard and achievements over the game until closed, and a notice of the address
// the game would open.
namespace {

// The share of the image's pixels that are dark, as under the services' sheet.
double DarkShare(const host::FrameImage& image) {
  size_t dark = 0;
  // A pixel is dark when its three channels add up to less than 180: (50, 60, 60) makes 170 and
  // counts, (60, 60, 60) makes 180 and does not. An image without pixels gives 0 instead of a
  // division by zero.
  for (const host::Color32& pixel : image.pixels) dark += pixel.r + pixel.g + pixel.b < 3 * 60 ? 1 : 0;
  return image.pixels.empty() ? 0.0 : static_cast<double>(dark) / static_cast<double>(image.pixels.size());
}

// Passing true finds inactive objects as well, which the checks that a part is hidden rely on. The
// name must exist in the scene, since the result is dereferenced directly.
const host::SceneObject& Part(GameRun& run, const char* name) { return *run.Scene().FindObjectByName(name, true); }

// The label is an index among the direct children that carry a text, not among all children: with
// an image, a title and a body, label 1 is the body. Too few texts give an empty string.
std::string TextOf(GameRun& run, const char* part, size_t label = 0) {
  const host::SceneObject& object = Part(run, part);
  size_t seen = 0;
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (const auto* text = object.Child(i).GetComponent<host::UIText>(); text != nullptr && seen++ == label) {
      return text->Text();
    }
  }
  return {};
}

TEST(StandInOverlay, TheLeaderboardAndTheAchievementsShowOverTheGameUntilClosed) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  run.Tap();
  // Both buttons are tapped from the lose screen, so the game is first taken to its end.
  ASSERT_TRUE(run.WaitForRetry(30.0f));
  struct Case {
    const char* button;
    const char* title;
  };
  for (const Case& c : {Case{"LeaderboardButton", "Leaderboard"}, Case{"AchievementsButton", "Achievements"}}) {
    SCOPED_TRACE(c.button);
    // Measured before each tap, so the dark share found afterwards can be put down to the sheet.
    // In the second pass it also shows that the first sheet has left the picture.
    EXPECT_LT(DarkShare(run.Capture(*backend)), 0.5) << "the lose screen, pale";
    ASSERT_TRUE(run.TapButton(c.button));
    ASSERT_TRUE(run.StepUntil([&] { return Part(run, "StandInSheet").ActiveInHierarchy(); }, 2.0f));
    EXPECT_EQ(TextOf(run, "StandInSheet", 0), c.title);
    EXPECT_FALSE(TextOf(run, "StandInSheet", 1).empty());
    EXPECT_GT(DarkShare(run.Capture(*backend)), 0.8) << "the sheet covers the game";
    // Ranks lies beside the sheet's close button: a tap there reaches nothing beneath.
    ASSERT_TRUE(run.TapButton("LeaderboardButton"));
    // Gives a tap that got through time to take effect; in the Achievements pass it would turn the
    // title into Leaderboard.
    run.StepSeconds(1.0f);
    EXPECT_TRUE(Part(run, "StandInSheet").ActiveInHierarchy());
    EXPECT_EQ(TextOf(run, "StandInSheet", 0), c.title) << "the sheet takes the taps meant for the game beneath";
    ASSERT_TRUE(run.TapButton("StandInCloseButton"));
    run.Step();
    EXPECT_FALSE(Part(run, "StandInSheet").ActiveInHierarchy());
  }
}

TEST(StandInOverlay, AnAddressWithNoProgramToOpenItIsToldOnScreen) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  // The program name matches nothing that can be launched, yet the opener still records the
  // address, which is compared with the notice below.
  platform::DesktopUrlOpener opener({true, "no-such-url-opener-program"});
  platform::UseUrlOpener(&opener);
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("OptionsButton"); }, 5.0f));
  ASSERT_TRUE(run.TapButton("OptionsButton"));
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("CreditsButton"); }, 3.0f));
  run.StepSeconds(0.5f);
  ASSERT_TRUE(run.TapButton("CreditsButton"));
  run.Step();
  // Taken out of use before the checks below; the object itself lives on, so the addresses it
  // recorded can still be read.
  platform::UseUrlOpener(nullptr);
  ASSERT_FALSE(opener.Opened().empty());
  EXPECT_TRUE(Part(run, "StandInNotice").ActiveInHierarchy());
  EXPECT_EQ(TextOf(run, "StandInNotice"), "Opening " + opener.Opened().back() + " \xE2\x80\xA6");
  const host::FrameImage image = run.Capture(*backend);
  // The notice's place is converted to pixels of this image, so the count below takes in the
  // notice alone and not light parts elsewhere.
  const host::Rect box = GameRun::ImageBoxOf(Part(run, "StandInNotice"), image);
  int light = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      const host::Color32 pixel = image.At(x, y);
      // All three channels must be above 200, so near-white lettering counts and a strong single
      // colour does not.
      light += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
    }
  }
  EXPECT_GT(light, 200) << "the notice's words are on screen";
  run.StepSeconds(3.0f);
  EXPECT_FALSE(Part(run, "StandInNotice").ActiveInHierarchy()) << "and go by themselves";
}

// Fires the review signal directly instead of going through a screen, and allows one frame for the
// notice to appear.
TEST(StandInOverlay, ARatingWithNoStoreAddressIsToldOnScreen) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  pgSIG::Mix().GiveReviewRequest.Fire();
  run.Step();
  EXPECT_TRUE(Part(run, "StandInNotice").ActiveInHierarchy());
  EXPECT_EQ(TextOf(run, "StandInNotice"), "Opening the store's review page \xE2\x80\xA6");
}

// The object needs a canvas and a RectTransform, as both are dereferenced unchecked. The box is in
// canvas units, so it can be compared with the reference resolution.
host::Rect BoxOf(const host::SceneObject& object) {
  return host::UIView(*host::Canvas::Of(object)).BoxOf(*object.GetComponent<host::RectTransform>()).box;
}

// The buttons in sight that the notice hides: those whose face is drawn.
std::vector<std::string> ButtonsUnder(GameRun& run, const host::Rect& notice) {
  std::vector<std::string> covered;
  for (const host::UIButton* button : run.Scene().FindAllActive<host::UIButton>()) {
    const host::SceneObject* face = button->Object().FindChild("Face");
    const auto* image = face != nullptr ? face->GetComponent<host::UIImage>() : nullptr;
    // A button without a Face image, or with one that is disabled or fully transparent, shows
    // nothing that could be hidden, so it is passed over.
    if (image == nullptr || !image->IsActiveAndEnabled() || image->GetColor().a <= 0.0f) continue;
    const host::Rect box = BoxOf(button->Object());
    // Boxes under one unit in either direction are left out: one of 0.5 by 40 does not count even
    // where it overlaps the notice.
    if (box.width >= 1.0f && box.height >= 1.0f && box.Overlaps(notice)) covered.push_back(button->Object().Name());
  }
  return covered;
}

// Sharing from the lose panel, whose buttons fill the foot of the screen: the notice
// that tells of it stands clear of them, and of the offer rows, for as long as it shows.
TEST(StandInOverlay, TheShareNoticeStandsClearOfTheButtons) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  run.Tap();
  ASSERT_TRUE(run.WaitForRetry(30.0f));
  ASSERT_TRUE(run.TapButton("ShareScoreButton"));
  ASSERT_TRUE(run.StepUntil([&] { return Part(run, "StandInNotice").ActiveInHierarchy(); }, 2.0f));
  EXPECT_EQ(TextOf(run, "StandInNotice"), "Shared to the outbox");
  const host::Vec2 canvas = host::Canvas::kReferenceResolution;
  // Checks each frame until the notice goes, so a notice that slides across a button on its way in
  // or out is caught too.
  for (int frame = 0; Part(run, "StandInNotice").ActiveInHierarchy(); ++frame) {
    const host::Rect notice = BoxOf(Part(run, "StandInNotice"));
    const std::vector<std::string> covered = ButtonsUnder(run, notice);
    // The message is built only when the assertion fails, so front() is never called on an empty
    // list.
    ASSERT_TRUE(covered.empty()) << "frame " << frame << ": the notice covers " << covered.front();
    ASSERT_GE(notice.y, 0.0f);
    ASSERT_LE(notice.y + notice.height, canvas.y) << "the notice is on the screen";
    run.Step();
  }
}

}  // namespace
