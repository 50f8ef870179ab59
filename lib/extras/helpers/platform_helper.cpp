/*
 * Answers questions about the running device by reading the host's platform, screen and device
 * values on demand, except for the touch answer, which is kept after the first call.
 */
#include "lib/extras/helpers/platform_helper.h"

#include "host/device/device.h"
#include "host/device/screen.h"

namespace Framework::Helpers {

bool PlatformHelper::IsTouchDevice() {
  static const bool touch = host::Platform::Current() == host::RuntimePlatform::Android ||
                            host::Platform::Current() == host::RuntimePlatform::IPhonePlayer;
  return touch;
}

int PlatformHelper::UIWidth() {
  // Multiplying first, in 64 bits, keeps precision and avoids int overflow: 1920 by 1080 gives
  // 1365, the fraction dropped. The height must not be zero.
  return static_cast<int>(static_cast<long long>(host::Screen::Width()) * 768 / host::Screen::Height());
}

std::string PlatformHelper::GetPlatform(host::RuntimePlatform platform) {
  switch (platform) {
    case host::RuntimePlatform::WindowsPlayer: return "Windows";
    case host::RuntimePlatform::IPhonePlayer: return "iOS";
    case host::RuntimePlatform::Android: return "Android";
    default: return "Engine";
  }
}

std::string PlatformHelper::GetCurrentPlaform() { return GetPlatform(host::Platform::Current()); }

std::string PlatformHelper::GetDeviceName() {
  const std::string& name = host::Device::Name();
  // The search is case-sensitive and matches anywhere in the name.
  if (host::Platform::Current() == host::RuntimePlatform::Android && name.find("unknown") != std::string::npos) {
    return host::Device::Model();
  }
  return name;
}

}  // namespace Framework::Helpers
