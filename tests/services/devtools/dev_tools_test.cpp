/*
 * Drives the developer tools in a headless scene and checks what they log and what they leave
 * behind in the scene. The tests put a tool into the scene, then trigger it through the shared
 * DebugPanel, by writing its fields, or just by stepping or activating it. Panel keys join the
 * type name and the member with a dot. Where log text matters, a LogCapture is opened shortly
 * before the trigger, so its entries belong to that part of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log/log.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "platform/debug_panel/debug_panel.h"
#include "gameplay/path/path_builder.h"
#include "services/devtools/gc_god_power.h"
#include "services/devtools/plat_spawner.h"
#include "services/devtools/profilizer.h"
#include "services/devtools/testers.h"
#include "tests/support/headless_harness.h"

namespace {

using platform::DebugPanel;

// Counts log entries, not occurrences: an entry that holds the fragment twice still adds one.
size_t MessagesWith(const host::LogCapture& capture, std::string_view fragment) {
  size_t count = 0;
  for (const host::LogEntry& entry : capture.Entries()) {
    if (entry.message.find(fragment) != std::string::npos) ++count;
  }
  return count;
}

class DevToolsTest : public ::testing::Test {
 protected:
  // Looked up afresh on each call, because the object disappears during a test and a kept pointer
  // would dangle.
  host::SceneObject* ProfilerObject() { return harness.Scene().FindObjectByName(Profilizer::ObjectName); }

  test_support::HeadlessHarness harness;
};

TEST_F(DevToolsTest, ProfilizerRunsItsActionOnceOnTheNextFrameThenGoes) {
  struct Case {
    bool autobreak;
    int framesAlive;  // frames after the action ran that the object is still there
  };
  // Without autobreak the object is gone after the very step that ran the action. With it the
  // object survives that step and goes on the next one, which is the one turn of the inner loop.
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.autobreak ? "autobreak" : "plain");
    host::LogCapture capture;
    int runs = 0;
    Profilizer::Attach("Counting", [&runs] { ++runs; }, c.autobreak);
    ASSERT_NE(ProfilerObject(), nullptr);
    EXPECT_EQ(runs, 0) << "not before its frame";
    harness.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Counting: "));
    for (int frame = 0; frame < c.framesAlive; ++frame) {
      EXPECT_NE(ProfilerObject(), nullptr);
      harness.Step();
    }
    EXPECT_EQ(ProfilerObject(), nullptr);
    EXPECT_EQ(MessagesWith(capture, "Profilizer break after Counting"), c.autobreak ? 1u : 0u);
    // Three more frames show that nothing is left behind that could run the action again.
    harness.Step(3);
    EXPECT_EQ(runs, 1) << "one shot";
  }
}

TEST_F(DevToolsTest, CutTesterLogsTheCutAndItsThresholdAndReportsAPairItCannotCut) {
  auto& tester = harness.Scene().CreateObject("Testers").AddComponent<CutTester>();
  {
    host::LogCapture capture;
    // SetValue returns whether the panel accepted the key, so a renamed tool or field stops the
    // test here. The flag only takes effect in the step that follows.
    ASSERT_TRUE(DebugPanel::Instance().SetValue("CutTester.test", true));
    harness.Step();
    EXPECT_FALSE(tester.test) << "the switch is cleared as it is taken";
    std::vector<std::string> lines;
    for (const host::LogEntry& entry : capture.Entries()) lines.push_back(entry.message);
    // Guards the front() and back() calls below, which are undefined on an empty vector.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "Normal:");
    EXPECT_EQ(lines.back(), "Threshold");
    EXPECT_EQ(MessagesWith(capture, "Result:"), 2u) << "the cut and the thresholded cut";
    // The switch was cleared by the first step, so this one must add no second "Normal:" entry to
    // the same capture.
    harness.Step();
    EXPECT_EQ(MessagesWith(capture, "Normal:"), 1u) << "once per set switch";
  }
  // Typed in by hand: rectangles that do not overlap are no cut, and no crash.
  tester.bx = 40;
  host::LogCapture capture;
  // Set on the field directly this time, so the tool must notice the switch in its own step
  // however it was set.
  tester.test = true;
  harness.Step();
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "The rectangles cannot be cut"));
  // The earlier capture ended with its block, so this count starts from zero and shows that the
  // failed cut never got as far as its threshold.
  EXPECT_EQ(MessagesWith(capture, "Threshold"), 0u);
}

TEST_F(DevToolsTest, CutFeedbackTestHidesItsGlowSprites) {
  host::Scene& scene = harness.Scene();
  auto& first = scene.CreateObject("Glow1").AddComponent<host::SpriteRenderer>();
  auto& second = scene.CreateObject("Glow2").AddComponent<host::SpriteRenderer>();
  // Four different channel values, so that a change to the colour channels would show and not only
  // one to the alpha.
  second.SetColor({1, 0.5f, 0.25f, 0.8f});
  host::SceneObject& holder = scene.CreateObject("CutFeedback");
  // The holder stays inactive until its sprite list is filled. Activating it is what triggers the
  // hiding, and no frame is stepped before the alphas are read.
  holder.SetActive(false);
  holder.AddComponent<CutFeedbackMonosTests>().CutBagliore = {&first, &second};
  holder.SetActive(true);
  EXPECT_EQ(first.GetColor().a, 0.0f);
  EXPECT_EQ(second.GetColor().a, 0.0f);
  EXPECT_EQ(second.GetColor().g, 0.5f) << "only the alpha changes";
}

TEST_F(DevToolsTest, TestTakesOrAddsASpriteRendererAndSaysWhenAnEditedIndexIsValid) {
  host::Scene& scene = harness.Scene();
  host::SceneObject& bare = scene.CreateObject("Bare");
  auto& added = bare.AddComponent<::Test>();
  ASSERT_NE(added.sr.Get(), nullptr);
  EXPECT_EQ(added.sr.Get(), bare.GetComponent<host::SpriteRenderer>());
  // Removes the first Test component, so the panel key used below can only mean the one on the
  // dressed object.
  scene.DestroyImmediate(bare);

  host::SceneObject& dressed = scene.CreateObject("Dressed");
  auto& own = dressed.AddComponent<host::SpriteRenderer>();
  // Inactive while the component is added and its sprites are set, so both are in place when
  // activation makes it look for a renderer.
  dressed.SetActive(false);
  auto& test = dressed.AddComponent<::Test>();
  test.scd = {host::Sprite::Shape("a", host::ShapeKind::Rectangle, {10, 10}),
              host::Sprite::Shape("b", host::ShapeKind::Rectangle, {10, 10})};
  dressed.SetActive(true);
  EXPECT_EQ(test.sr.Get(), &own) << "its own renderer, none added";

  struct Case {
    int index;
    bool valid;
  };
  // With two sprites the valid indices are 0 and 1. Index 2 equals the size and -1 lies below the
  // range; both are still stored in the field, only the "valid" message is missing.
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{-1, false}}) {
    host::LogCapture capture;
    ASSERT_TRUE(DebugPanel::Instance().SetValue("Test.spriteIndex", c.index));
    EXPECT_EQ(test.spriteIndex, c.index);
    EXPECT_EQ(capture.Contains(host::LogLevel::Normal, "valid"), c.valid) << c.index;
  }
}

// Pressed where the path cannot reach, the spawner stops with a warning instead of
// letting the path's failure end the game.
TEST_F(DevToolsTest, PlatSpawnerStopsWhereThePathDoesNotReach) {
  PathBuilder::me();  // a path with no pieces at all
  host::SceneObject& object = harness.Scene().CreateObject("PlatSpawner");
  auto& spawner = object.AddComponent<PlatSpawner>();
  // The build function does nothing, since no platform should be made here.
  spawner.platform = {"Platform", [](host::SceneObject&) {}};
  host::LogCapture capture;
  // Invoke still reports success: the panel found and ran the action, and the failure shows only
  // as a warning in the log.
  ASSERT_TRUE(DebugPanel::Instance().Invoke("PlatSpawner.SpawnNewPlatform"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "The path does not reach the next platform"));
  EXPECT_EQ(object.ChildCount(), 0u);
  EXPECT_EQ(spawner.spawnDistance, 5.0f) << "nothing was laid";
}

TEST_F(DevToolsTest, AToolsPanelEntriesGoWithIt) {
  host::SceneObject& object = harness.Scene().CreateObject("GCGodPower");
  object.AddComponent<GCGodPower>();
  EXPECT_TRUE(DebugPanel::Instance().GetValue("GCGodPower.triggerGC").has_value());
  EXPECT_TRUE(DebugPanel::Instance().GetValue("GCGodPower.unloadUnused").has_value());
  // Destroying the object must remove its panel entries at once, as no frame is stepped before
  // they are looked up again.
  harness.Scene().DestroyImmediate(object);
  EXPECT_FALSE(DebugPanel::Instance().GetValue("GCGodPower.triggerGC").has_value());
  EXPECT_FALSE(DebugPanel::Instance().GetValue("GCGodPower.unloadUnused").has_value());
}

}  // namespace
