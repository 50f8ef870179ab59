#include "platform/game_services/scripted_game_services.h"

#include <gtest/gtest.h>

#include "platform/game_services/desktop_game_services.h"

namespace platform {
namespace {

TEST(ScriptedGameServicesTest, StandsInForTheDesktopServicesUntilRemoved) {
  ScriptedGameServices fake;
  UseGameServices(&fake);
  int signedIn = 0;
  GameServices().SignInSucceeded.Add(host::Delegate<void(const std::string&)>::FromCallable(
      &signedIn, &signedIn, [&](const std::string&) { ++signedIn; }));
  GameServices().SilentSignIn();
  GameServices().SilentSignIn();
  EXPECT_EQ(signedIn, 0) << "the fake answers only when told";
  // One answer settles both waiting requests, so the count goes from 0 straight to 2.
  fake.AnswerSignIn(true);
  EXPECT_EQ(signedIn, 2);
  EXPECT_TRUE(GameServices().IsSignedIn());
  UseGameServices(nullptr);
  EXPECT_NE(dynamic_cast<DesktopGameServices*>(&GameServices()), nullptr);
}

}  // namespace
}  // namespace platform
