#include <gtest/gtest.h>

#include <string>

#include "characters/schedule/delayed_calls.h"
#include "host/engine/engine.h"

namespace {

TEST(DelayedCalls, RunInGameTimeInScheduleOrderAndNeverInTheSchedulingFrame) {
  host::Engine engine{{.frameSeconds = 0.1f}};
  std::string ran;
  DelayedCalls::After(0.25f, [&] { ran += 'b'; });
  DelayedCalls::After(0.0f, [&] { ran += 'a'; });
  DelayedCalls::Handle later = 0;
  DelayedCalls::After(0.25f, [&] {
    ran += 'c';
    DelayedCalls::Cancel(later);  // due in the same frame, after this one
  });
  later = DelayedCalls::After(0.25f, [&] { ran += 'x'; });
  EXPECT_EQ(ran, "");
  engine.StepFrame();
  EXPECT_EQ(ran, "a");
  engine.StepFrame();
  EXPECT_EQ(ran, "a");
  engine.StepFrame();
  EXPECT_EQ(ran, "abc") << "x was cancelled by a call of its own frame";
  EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
}

}  // namespace
