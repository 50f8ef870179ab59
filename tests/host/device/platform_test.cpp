/*
 * Checks that the running platform is reported as the Linux player and that the five platforms
 * listed have a name other than "Unknown".
 */
#include <gtest/gtest.h>

#include "host/device/platform.h"

namespace host {
namespace {

TEST(PlatformTest, ThisBuildIsALinuxPlayerAndEveryPlatformHasAName) {
  EXPECT_EQ(Platform::Current(), RuntimePlatform::LinuxPlayer);
  for (RuntimePlatform platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::WindowsPlayer, RuntimePlatform::OSXPlayer,
                                   RuntimePlatform::Android, RuntimePlatform::IPhonePlayer}) {
    EXPECT_NE(Platform::Name(platform), "Unknown");
  }
}

}  // namespace
}  // namespace host
