/*
 * Drives real screen units through Juliet on a test scene and checks what a player would see,
 * namely scale, position and sorting, at chosen moments. Units are found by id once created, so a
 * test builds its screens first, then calls ShowUnit or GoBack, and moves time with Run where a
 * delay or slide matters. Fake units stand in for screens whose own behaviour is irrelevant.
 * Hiding shows up as a zero scale on the visual root, except for the lose panel, which is parked
 * at y = -1200.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "registry/pg_sig.h"
#include "host/math/vec3.h"
#include "host/schedule/scheduler.h"
#include "tests/ui/screen_fixture.h"
#include "ui/screens/gp_screen_unit.h"
#include "ui/screens/lose_screen_inf_unit.h"
#include "ui/screens/lose_screen_unit.h"
#include "ui/screens/pause_screen_unit.h"
#include "navigation/units/blackground_unit.h"

namespace {

// Screens built the way the scene builds them: the visual root first, then the unit.
class ScreensTest : public SceneNavigatorTest {
 protected:
  // The unit is added last because tests read Visu() straight after this call, so the child has to
  // exist by then. The returned reference belongs to the scene object.
  template <class Unit>
  Unit& MakeScreen(const char* name) {
    host::SceneObject& object = engine.GetScene().CreateObject(name);
    engine.GetScene().CreateObject(std::string(name) + "Visu", &object);
    return object.AddComponent<Unit>();
  }

  host::Scheduler scheduler{engine};
};

TEST_F(ScreensTest, AUnitKeepsItsOwnAndUnownedBridgesOnly) {
  host::SceneObject& screen = engine.GetScene().CreateObject("Lose");
  host::SceneObject& visu = engine.GetScene().CreateObject("Visu", &screen);
  auto& own = visu.AddComponent<OwnedBridge>(IDUI::M::S4Lose.Value());
  auto& plain = visu.AddComponent<CountingBridge>(true);
  host::SceneObject& popupInside = engine.GetScene().CreateObject("Popup", &visu);
  popupInside.SetActive(false);
  // This bridge carries the id of a different unit although it sits below the lose screen's visual
  // root. Position in the tree alone must not make it part of the lose unit.
  auto& foreign = popupInside.AddComponent<OwnedBridge>(IDUI::Pop::Quit.Value());
  auto& hiddenPlain = popupInside.AddComponent<CountingBridge>(true);
  auto& unit = screen.AddComponent<LoseScreenUnit>();

  unit.DisableBridges();
  EXPECT_FALSE(own.on);
  EXPECT_FALSE(plain.on);
  EXPECT_FALSE(hiddenPlain.on) << "inactive bridges are collected too";
  EXPECT_TRUE(foreign.on) << "another unit's owned bridge is left alone";
  // The three are own, plain and hiddenPlain; the popup's owned bridge is not counted.
  EXPECT_EQ(unit.Bridges().size(), 3u);
  EXPECT_EQ(unit.Visu(), &visu);
  // A created unit starts hidden through its scale, while its objects stay in the scene.
  EXPECT_EQ(visu.GetTransform().LocalScale(), host::Vec3::Zero());

  Juliet::ShowUnit(IDUI::M::S4Lose);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S4Lose) << "registered when created";
  engine.GetScene().DestroyImmediate(screen);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::None) << "a destroyed unit is forgotten";
}

TEST_F(ScreensTest, ResumingWaitsForTheWholeCountdownBeforeTheDimmingLeaves) {
  // The vector holds pointers, so the reference handed to Juliet stays valid when more units are
  // pushed later.
  units.push_back(std::make_unique<FakeUnit>(IDUI::M::S1Home, true));
  Juliet::SetInitialUnit(IDUI::M::S1Home, *units.back());
  MakeScreen<GPScreenUnit>("GP");
  auto& pause = MakeScreen<PauseScreenUnit>("Pause");
  auto& dimming = MakeScreen<BlackgroundUnit>("Dimming");
  std::function<void()> countdownDone;
  // The listener stores the completion instead of calling it, which freezes the return from pause
  // halfway so that the state in between can be checked.
  Listen(pgSIG::UI().DoCountDownAnim, [&countdownDone](std::function<void()> done, CountDownColor color) {
    EXPECT_EQ(color, CountDownColor::White);
    countdownDone = std::move(done);
  });

  Juliet::ShowUnit(IDUI::M::S2GP);
  Juliet::ShowUnit(IDUI::M::S3Pause);
  EXPECT_EQ(dimming.Visu()->GetTransform().LocalScale(), host::Vec3::One());
  // Drops the steps recorded while the two screens opened, so the list compared at the end covers
  // just the way back.
  steps.clear();
  Juliet::GoBack();

  EXPECT_EQ(pause.Visu()->GetTransform().LocalScale(), host::Vec3::Zero()) << "the panel goes at once";
  EXPECT_TRUE(Juliet::IsMainBusy());
  EXPECT_EQ(dimming.Visu()->GetTransform().LocalScale(), host::Vec3::One());
  // Calling an empty std::function throws, so the test stops here if no countdown was requested.
  ASSERT_TRUE(countdownDone);
  countdownDone();
  EXPECT_EQ(dimming.Visu()->GetTransform().LocalScale(), host::Vec3::Zero());
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::M::S2GP);
  // The exact order matters here: it covers the steps before the countdown as well as those
  // released by its completion.
  EXPECT_EQ(StepNumbers(), (std::vector<int>{90, 1, 70, 71, 72, 79, 2, 5, 8, 9, 99}));
}

TEST_F(ScreensTest, TheDimmingWarmUpLastsOneShow) {
  host::SceneObject& object = engine.GetScene().CreateObject("Dimming");
  // The renderer has to be on the visual root before the unit is added, since myMesh is checked
  // directly after creation.
  engine.GetScene().CreateObject("Visu", &object).AddComponent<host::MeshRenderer>();
  auto& dimming = object.AddComponent<BlackgroundUnit>();
  ASSERT_NE(dimming.myMesh, nullptr);
  EXPECT_FALSE(dimming.myMesh->Enabled());

  Juliet::Warmup(IDUI::Indies::Blackground, 7, -10);
  Juliet::EnterIndieUnit(IDUI::Indies::Blackground);
  EXPECT_EQ(dimming.myMesh->SortingLayerId(), 7);
  EXPECT_EQ(dimming.myMesh->SortingOrder(), -10);
  EXPECT_TRUE(dimming.myMesh->Enabled());
  // Leaving and entering again without a new Warmup shows that 7 and -10 were used up by the first
  // show and the defaults are back.
  Juliet::ExitIndieUnit(IDUI::Indies::Blackground);
  Juliet::EnterIndieUnit(IDUI::Indies::Blackground);
  EXPECT_EQ(dimming.myMesh->SortingLayerId(), BlackgroundUnit::DefaultSortingLayer);
  EXPECT_EQ(dimming.myMesh->SortingOrder(), BlackgroundUnit::DefaultSortingOrder);
}

// One origin screen and the expected reaction of the panel. The name becomes the test's suffix, so
// it must be unique and made of characters GoogleTest accepts.
struct PanelCase {
  const char* name;
  IDUI from;
  bool entersByItself;
};

class LosePanelTest : public ScreensTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(LosePanelTest, EntersByItselfOnlyFromScreensWithoutTheirOwnFlow) {
  const PanelCase& c = GetParam();
  units.push_back(std::make_unique<FakeUnit>(c.from, true));
  Juliet::SetInitialUnit(c.from, *units.back());
  MakeScreen<LoseScreenUnit>("Lose");
  auto& panel = MakeScreen<LoseScreenInfUnit>("LoseInf");
  EXPECT_EQ(panel.GetTransform().LocalPosition().y, -1200.0f) << "hidden when created";

  Juliet::ShowUnit(IDUI::M::S4Lose);
  // The checks straddle the 0.2 s delay: at 0.15 s nothing moves yet, at 0.25 s the slide is
  // running, and at 0.85 s it has reached y = -760. For origins with their own flow the panel
  // stays at -1200 throughout.
  Run(0.15f);
  EXPECT_EQ(panel.IsSliding(), false);
  Run(0.1f);
  EXPECT_EQ(panel.IsSliding(), c.entersByItself) << "0.2 s after the in-between step";
  Run(0.6f);
  EXPECT_EQ(panel.GetTransform().LocalPosition().y, c.entersByItself ? -760.0f : -1200.0f);
}

INSTANTIATE_TEST_SUITE_P(Origins, LosePanelTest,
                         ::testing::Values(PanelCase{"CharSel", IDUI::M::S6CharSel, true},
                                           PanelCase{"Play", IDUI::M::S2GP, false},
                                           PanelCase{"Gift", IDUI::M::S8Gift, false},
                                           PanelCase{"Gacha", IDUI::M::S7Gacha, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreensTest, TheLosePanelLeavesAtOnceWithTheLoseScreenAndAPendingEntryIsDropped) {
  units.push_back(std::make_unique<FakeUnit>(IDUI::M::S6CharSel, true));
  Juliet::SetInitialUnit(IDUI::M::S6CharSel, *units.back());
  MakeScreen<LoseScreenUnit>("Lose");
  auto& panel = MakeScreen<LoseScreenInfUnit>("LoseInf");
  MakeUnit(IDUI::M::S1Home);

  Juliet::ShowUnit(IDUI::M::S4Lose);
  // No time passes between the two changes, so the entry is still waiting out its delay when the
  // lose screen goes. The 0.5 s that follow would be enough for it to start if it had survived.
  Juliet::ShowUnit(IDUI::M::S1Home);
  Run(0.5f);
  EXPECT_FALSE(panel.IsSliding()) << "the entry asked for on the way in died with the lose screen";

  Juliet::ShowUnit(IDUI::M::S4Lose);
  Run(0.25f);
  // The rest needs a slide in progress; without one, the second Show would not have to complete
  // anything.
  ASSERT_TRUE(panel.IsSliding());
  int shownCalls = 0;
  panel.Show([&shownCalls] { ++shownCalls; }, Animode::Default);
  EXPECT_TRUE(panel.IsSliding()) << "a second show first completes the running slide, then slides again";
  Juliet::ShowUnit(IDUI::M::S1Home);
  // The count of one also shows that the callback ran a single time, although the slide was cut
  // short and the panel was sent straight back to its hidden place.
  EXPECT_EQ(shownCalls, 1) << "leaving completes the slide, whose completion runs";
  EXPECT_EQ(panel.GetTransform().LocalPosition(), host::Vec3(0, -1200, 0));
}

}  // namespace
