/*
 * Tests how ColorTuningManager answers colour requests. A setter registers through a signal and is
 * painted during that call; later the manager repaints it on a frame in which the pick has
 * changed. The colour comes from the tune views on the manager's object and its children, as a
 * flagged default or as the candidate at the picked index. The last test covers ColorsTO, a keyed
 * colour set, on its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "registry/pg_sig.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "ui/colors/color_tune_views.h"
#include "ui/colors/color_tuning_manager.h"
#include "registry/types/colors_to.h"

namespace {

const host::Color kRed{1, 0, 0, 1};
const host::Color kGreen{0, 1, 0, 1};
const host::Color kBlue{0, 0, 1, 1};
const host::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Stands in for a painted target: it asks for one category's colour at each paint and keeps the
// answer and the number of paints.
class RecordingSetter : public ITuningColorSetter {
 public:
  explicit RecordingSetter(ColorCategory category) : _category(category) {}
  void SetTunedColor(const ITuningColorTO& colors) override {
    ++paints;
    last = colors.GetColor(_category);
  }
  int paints = 0;
  // Empty until a paint brings a colour, so it can tell "no colour" apart from any real one.
  std::optional<host::Color> last;

 private:
  ColorCategory _category;
};

// A manager with its tune views on its own object and a child, as the scene lays them out.
class ColorTuningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SceneObject& root = engine.GetScene().CreateObject("ColorTuning");
    buttons = &root.AddComponent<ButtonCat1_ColorTuneView>();
    buttons->FirstUpperColors = {kRed, kGreen, kBlue};
    // With the flag set, grey must win over the red candidate authored below.
    buttons->use_FirstBottomColors_DEF = true;
    buttons->FirstBottomColors_DEF = kGrey;
    buttons->FirstBottomColors = {kRed};
    platforms = &engine.GetScene().CreateObject("Platforms", &root).AddComponent<Platforms_ColorTuneView>();
    platforms->PlatformInternoHighlightColors = {kBlue};
    manager = &root.AddComponent<ColorTuningManager>();
  }
  void TearDown() override { engine.GetScene().Clear(); }

  host::Engine engine;
  ButtonCat1_ColorTuneView* buttons = nullptr;
  Platforms_ColorTuneView* platforms = nullptr;
  ColorTuningManager* manager = nullptr;
};

TEST_F(ColorTuningTest, ThePickChoosesACandidateClampedToTheLastAndDefaultsWinWhenFlagged) {
  RecordingSetter upper(ColorCategory::FirstUpperButton);
  RecordingSetter bottom(ColorCategory::FirstBottomButton);
  // The signal passes the address of a local, so each test has to fire RemoveColorTuner for it
  // before the setter goes out of scope.
  pgSIG::UI().RegisterColorTuner.Fire(&upper);
  pgSIG::UI().RegisterColorTuner.Fire(&bottom);
  EXPECT_EQ(upper.last, kRed) << "painted at once with pick 0";

  // Three candidates have indices 0 to 2, so a pick of 5 is clamped to 2, which is blue. The new
  // pick takes effect with the next frame.
  manager->pickedCandidate = 5;
  engine.StepFrame();
  EXPECT_EQ(upper.last, kBlue) << "a pick past the candidates gives the last one";
  EXPECT_EQ(bottom.last, kGrey) << "the default colour whatever the pick";

  manager->pickedCandidate = 1;
  engine.StepFrame();
  EXPECT_EQ(upper.last, kGreen);
  // The colour alone could not reveal a needless repaint, since it would be the same green; the
  // count can.
  const int paintsBefore = upper.paints;
  engine.StepFrame();
  EXPECT_EQ(upper.paints, paintsBefore) << "no repaint while the pick stays";

  pgSIG::UI().RemoveColorTuner.Fire(&upper);
  pgSIG::UI().RemoveColorTuner.Fire(&bottom);
}

TEST_F(ColorTuningTest, LookupsReadTheAuthoredColoursAfresh) {
  RecordingSetter upper(ColorCategory::FirstUpperButton);
  RecordingSetter highlight(ColorCategory::PlatformInternoHighlight);
  engine.StepFrame();
  // Changes the element inside the vector after a frame has already run, so a copy of the colours
  // taken earlier would still give red.
  buttons->FirstUpperColors[0] = kGrey;
  pgSIG::UI().RegisterColorTuner.Fire(&upper);
  pgSIG::UI().RegisterColorTuner.Fire(&highlight);
  EXPECT_EQ(upper.last, kGrey) << "an in-place edit is seen";
  EXPECT_EQ(highlight.last, kBlue) << "the category missing from the initial table is made by its first lookup";
  pgSIG::UI().RemoveColorTuner.Fire(&upper);
  pgSIG::UI().RemoveColorTuner.Fire(&highlight);
  // Both removals must have reached the manager, leaving no pointer to the two locals.
  EXPECT_EQ(manager->SetterCount(), 0u);
}

TEST_F(ColorTuningTest, ACategoryWithoutColoursLeavesTheTargetAlone) {
  // Two ways to have no colour: a view whose list is empty, and a category that no view provides.
  buttons->FirstUpperColors.clear();
  RecordingSetter upper(ColorCategory::FirstUpperButton);
  RecordingSetter title(ColorCategory::TitlePelko);  // no tune view in this scene
  host::LogCapture capture;
  pgSIG::UI().RegisterColorTuner.Fire(&upper);
  pgSIG::UI().RegisterColorTuner.Fire(&title);
  EXPECT_EQ(upper.last, std::nullopt);
  EXPECT_EQ(title.last, std::nullopt);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "no colour authored for category 11"));
  pgSIG::UI().RemoveColorTuner.Fire(&upper);
  pgSIG::UI().RemoveColorTuner.Fire(&title);
}

TEST(ColorsTO, IsAKeyedSetThatRefusesDuplicatesAndUnknownIds) {
  ColorsTO colors;
  EXPECT_EQ(colors.Count(), 0);
  colors.Add(kRed, 7);
  // The refused call must not overwrite anything: id 7 still gives red afterwards.
  EXPECT_THROW(colors.Add(kBlue, 7), std::invalid_argument);
  EXPECT_EQ(colors.Get(7), kRed);
  EXPECT_THROW(colors.Get(8), std::out_of_range);
  // Removing an id that is not there does nothing, whereas Get throws for the same id.
  colors.Remove(8);
  colors.Clear();
  EXPECT_EQ(colors.Count(), 0);
  EXPECT_FALSE(colors.Contains(7));
}

}  // namespace
