/*
 * Checks how four singleton bases create, find and give up their one instance. The plain pair is
 * driven without an engine. The two component-based ones live on scene objects, so each of their
 * tests builds its own Engine first and steps a frame where a requested destruction has to finish.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "lib/extras/singletons/singletons.h"

namespace Framework::Helpers {
namespace {

struct Plain {
  // Counts constructions, so the test can show that repeated Instance() calls share one Plain. It
  // is never reset, so the expected 1 holds only while nothing else in the process builds a Plain.
  static inline int made = 0;
  Plain() { ++made; }
};
struct Lazy : LazySingleton<Lazy> {};
struct Strict : StrictSingleton<Strict> {};
struct Found : MonoSingleton<Found> {};
struct Unique : StrictMonoSingleton<Unique> {};

TEST(SingletonsTest, PlainVariants) {
  EXPECT_EQ(&Lazy::Instance(), &Lazy::Instance());
  EXPECT_EQ(&Singleton<Plain>::Instance(), &Singleton<Plain>::Instance());
  EXPECT_EQ(Plain::made, 1);

  EXPECT_EQ(Strict::Instance(), nullptr);
  auto first = Strict::Instantiate();
  EXPECT_EQ(Strict::Instantiate(), first);
  Strict::Release();
  EXPECT_EQ(Strict::Instance(), nullptr);
  EXPECT_NE(Strict::Instantiate(), first);
  Strict::Release();
}

TEST(SingletonsTest, MonoSingletonSearchesAgainAfterAMiss) {
  host::Engine engine;
  // This miss must not be remembered, or the lookup after AddComponent would still give null.
  EXPECT_EQ(Found::Instance(), nullptr);
  auto& found = engine.GetScene().CreateObject("holder").AddComponent<Found>();
  EXPECT_EQ(Found::Instance(), &found);
  engine.GetScene().Destroy(found.Object());
  engine.StepFrame();
  EXPECT_EQ(Found::Instance(), nullptr);
}

TEST(SingletonsTest, DuplicateStrictMonoSingletonIsDestroyed) {
  host::Engine engine;
  host::LogCapture capture;
  auto& first = engine.GetScene().CreateObject("first").AddComponent<Unique>();
  auto& second = engine.GetScene().CreateObject("second").AddComponent<Unique>();
  EXPECT_TRUE(second.Object().IsBeingDestroyed());
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Destroying duplicate instance of first"));
  EXPECT_EQ(Unique::Instance(), &first);
  engine.StepFrame();
  EXPECT_EQ(engine.GetScene().FindObjectByName("second"), nullptr);

  engine.GetScene().Destroy(first.Object());
  // No frame runs between destroying first and adding third, so an instance already marked for
  // destruction must give up its place at once, or third would be treated as a duplicate.
  auto& third = engine.GetScene().CreateObject("third").AddComponent<Unique>();
  EXPECT_EQ(Unique::Instance(), &third);
}

}  // namespace
}  // namespace Framework::Helpers
