/*
 * Plays the three tutorial lessons in each offered language and measures where their texts land.
 * For each lesson one frame's draw list is collected, Drawn finds the text and the counter in it
 * by their wording, and ExpectWithMargin holds their boxes against the one from PanelBox. A tap
 * then dismisses the lesson and brings on the next.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/backend/sdl_backend.h"
#include "host/loc/localization.h"
#include "host/render/draw_list_collector.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_view.h"
#include "tests/flows/main_road/game_run.h"
#include "ui/popups/language_preference.h"
#include "ui/tutorial/tutorial_manager_monom.h"
#include "ui/tutorial/tutorial_views.h"

// Each lesson's text and its counter are drawn on the lesson's panel clear of its edges,
// in every language the game offers, as the back end lays them out.
namespace {

// The least room between the glyphs and the panel's sides, in canvas pixels (20 pixels
// of a window 540 pixels wide), clear of its rounded corners.
constexpr float kPanelMargin = 40.0f;

struct DrawnText {
  std::string text;
  host::Rect drawn;
};

// Matches the whole string, so `wanted` must be exactly what the game draws. A match the back end
// can't place is passed over and the search goes on; nullopt means that no placed match was found.
std::optional<DrawnText> Drawn(const host::DrawList& list, host::SdlBackend& backend, const std::string& wanted) {
  for (const host::DrawCommand& command : list.Commands()) {
    const auto* text = std::get_if<host::TextCommand>(&command);
    if (text == nullptr || list.String(text->text) != wanted) continue;
    if (const std::optional<host::Rect> drawn = backend.PlaceText(list, *text)) return DrawnText{wanted, *drawn};
  }
  return std::nullopt;
}

bool CurtainIn(GameRun& run) {
  const auto* curtain = run.Scene().FindFirstActive<TutorialView>();
  return curtain != nullptr && curtain->IsBlinking();
}

// Call only while the curtain is in the scene: the objects found on the way are used without a
// null check.
host::Rect PanelBox(GameRun& run) {
  const host::SceneObject* visu = run.Scene().FindObjectByName("TutorialCurtain")->FindChild("Visu");
  return host::UIView(*host::Canvas::Of(*visu)).BoxOf(*visu->GetComponent<host::RectTransform>()).box;
}

// The gap is measured on each side separately: in a panel from x 100 to 900, a text from 150 to
// 850 leaves 50 on both sides and passes, while one reaching 870 leaves 30 and fails.
void ExpectWithMargin(const DrawnText& text, const host::Rect& panel, const std::string& where) {
  const std::string what = where + ": '" + text.text + "'";
  EXPECT_GE(text.drawn.x - panel.x, kPanelMargin) << what << " runs to the panel's left side";
  EXPECT_GE(panel.x + panel.width - (text.drawn.x + text.drawn.width), kPanelMargin) << what << " to its right side";
  EXPECT_GE(text.drawn.y - panel.y, kPanelMargin) << what << " runs to the panel's top";
  EXPECT_GE(panel.y + panel.height - (text.drawn.y + text.drawn.height), kPanelMargin) << what << " to its foot";
}

TEST(TutorialLayout, EachLessonsTextKeepsAMarginInsideItsPanelInEveryLanguage) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  host::Localization& localization = host::Localization::Shared();
  for (std::string_view language : LanguagePreference::Languages) {
    // A fresh first launch for each language, so that the tutorial starts from its first lesson
    // every time.
    GameRun run(BuildState::Development, Player::FirstLaunch);
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    ASSERT_TRUE(run.WaitForHome());
    ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
    run.Tap();
    ASSERT_TRUE(run.StepUntil([] { return TutorialManagerMonom::IsTutorialCurrentAlive(); }, 5.0f)) << language;
    // Translation keys in the order the game shows the lessons; the index also gives the expected
    // counter, "1/3" for the first.
    const char* const lessons[] = {"Perfect", "Cut", "Grow"};
    for (size_t index = 0; index < std::size(lessons); ++index) {
      const std::string where = std::string(language) + ", lesson " + std::to_string(index + 1);
      ASSERT_TRUE(run.StepUntil([&] { return CurtainIn(run); }, 15.0f)) << where;
      // Collecting is on for this single step, and both texts are looked up in the same frame.
      run.Runtime().SetCollectDrawLists(true);
      run.Step();
      const host::DrawList& list = run.Runtime().Render()->Frame();
      backend->Draw(list);
      const std::optional<DrawnText> text =
          Drawn(list, *backend, localization.Translate(std::string("Tutorial/") + lessons[index]));
      const std::optional<DrawnText> count =
          Drawn(list, *backend, std::to_string(index + 1) + "/" + std::to_string(std::size(lessons)));
      run.Runtime().SetCollectDrawLists(false);
      ASSERT_TRUE(text && count) << where << ": the lesson's text or its counter is not drawn";
      const host::Rect panel = PanelBox(run);
      ExpectWithMargin(*text, panel, where);
      ExpectWithMargin(*count, panel, where);
      // y grows downwards: a text at 200 with height 100 ends at 300, so the counter may start at
      // 300 or below.
      EXPECT_LE(text->drawn.y + text->drawn.height, count->drawn.y) << where << ": the text runs into the counter";
      run.Tap();
      // The old curtain has to go first, or the next round's wait would take it for the new
      // lesson.
      ASSERT_TRUE(run.StepUntil([&] { return !CurtainIn(run); }, 2.0f)) << where;
    }
  }
  // The localization is shared beyond this test, so the last language of the loop must not stay
  // set.
  localization.SetCurrentLanguage("English");
}

}  // namespace
