#include "platform/ads/rewarded_video_overlay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

#include "host/engine/engine.h"
#include "host/loc/localization.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_text.h"
#include "platform/ads/desktop_rewarded_video_service.h"

// Every heap allocation of this test program is counted, so a test can show that a run
// of frames allocated nothing.
namespace {
std::atomic<uint64_t> g_allocations{0};
}  // namespace

// The replaced operators pair malloc with free themselves; the compiler, seeing both
// inline, takes the free as a mismatch for memory that came from operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RewardedVideoOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RewardedVideoOverlayView::shown = true;
    DesktopRewardedVideoService::Settings settings;
    settings.videoSeconds = 5.0f;
    settings.gapSeconds = 0.1f;
    settings.outcome = VideoOutcome::RewardedThenClosed;
    service.emplace(settings);
    service->Start("key");

    host::Scene& scene = engine.GetScene();
    host::SceneObject& overlay = scene.CreateObject("Overlay");
    overlay.SetActive(false);
    host::SceneObject& panel = scene.CreateObject("Panel", &overlay);
    text = &panel.AddComponent<host::UIText>("");
    auto& view = overlay.AddComponent<RewardedVideoOverlayView>();
    view.service = &*service;
    view.panel = &panel;
    view.countdown = text;
    overlay.SetActive(true);
  }
  void TearDown() override { RewardedVideoOverlayView::shown = false; }

  host::Engine engine;
  std::optional<DesktopRewardedVideoService> service;
  host::UIText* text = nullptr;
};

TEST_F(RewardedVideoOverlayTest, TheCountdownIsWrittenOnlyWhenItsSecondChanges) {
  service->ShowRewardedVideo();
  engine.StepFrames(3);
  ASSERT_TRUE(service->SecondsLeft().has_value());
  const std::string first = text->Text();
  EXPECT_EQ(first, host::Localization::Shared().Translate("Video/Playing") + "\n5")
      << "the count on a line of its own, apart from the sentence";

  // Frames inside the same second leave the text alone and allocate nothing.
  text->SetText("untouched");
  const uint64_t before = g_allocations.load();
  for (int frame = 0; frame < 20; ++frame) engine.StepFrame(kFrame);
  EXPECT_EQ(g_allocations.load() - before, 0u) << "frames within one shown second";
  EXPECT_EQ(text->Text(), "untouched");

  // The next second is written once, with its number.
  while (text->Text() == "untouched" && service->SecondsLeft().has_value()) engine.StepFrame(kFrame);
  EXPECT_NE(text->Text().find('4'), std::string::npos) << text->Text();
}

TEST_F(RewardedVideoOverlayTest, AVideoClosedEarlyLeavesNoStaleSecondForTheNext) {
  service->ShowRewardedVideo();
  engine.StepFrames(3);
  service->CloseEarly();
  engine.StepSeconds(1.0f);
  ASSERT_FALSE(service->SecondsLeft().has_value());
  text->SetText("");
  service->ShowRewardedVideo();
  engine.StepFrames(3);
  ASSERT_TRUE(service->SecondsLeft().has_value());
  EXPECT_NE(text->Text().find('5'), std::string::npos) << "the same second as the closed video showed";
}

}  // namespace
}  // namespace platform
