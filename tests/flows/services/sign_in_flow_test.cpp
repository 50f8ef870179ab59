#include <gtest/gtest.h>

#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "services/sogan/sogan_initer.h"
#include "tests/flows/main_road/game_run.h"

namespace {

// The scene hands its sign-in to the start-up's network step, which starts it: no warning
// about a missing one, and the desktop services answer the attempt made two seconds in.
TEST(SignInFlowTest, NetworkStepStartsTheScenesSignIn) {
  host::LogCapture capture;
  GameRun run;
  EXPECT_FALSE(capture.Contains(host::LogLevel::Warning, "Attention, Sogan Initer is null"));
  host::SceneObject* object = run.Scene().FindObjectByName("SoganIniter", true);
  ASSERT_NE(object, nullptr);
  auto* initer = object->GetComponent<SoganIniterMonos>();
  ASSERT_NE(initer, nullptr);
  bool inited = false;
  EXPECT_FALSE(initer->CanAnswerNow(inited)) << "the attempt waits two seconds";
  EXPECT_TRUE(run.StepUntil([&] { return initer->CanAnswerNow(inited); }, 5.0f));
  EXPECT_TRUE(inited);
}

}  // namespace
