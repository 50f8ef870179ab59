/*
 * Checks that a key reads as held from being set until it is released, with no engine or frame
 * step involved.
 */
#include <gtest/gtest.h>

#include "host/input/keyboard.h"

namespace host {
namespace {

TEST(KeyboardTest, AKeyIsHeldFromItsPressToItsRelease) {
  EXPECT_FALSE(Keyboard::IsHeld(Key::F12));
  Keyboard::SetHeld(Key::F12, true);
  EXPECT_TRUE(Keyboard::IsHeld(Key::F12));
  Keyboard::SetHeld(Key::F12, false);
  EXPECT_FALSE(Keyboard::IsHeld(Key::F12));
}

}  // namespace
}  // namespace host
