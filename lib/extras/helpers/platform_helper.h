#pragma once

#include <string>

#include "host/device/platform.h"

namespace Framework::Helpers {

class PlatformHelper {
 public:
  // True on Android and iPhone builds; decided once.
  static bool IsTouchDevice();
  // The screen width in a UI space 768 units high.
  static int UIWidth();
  static std::string GetPlatform(host::RuntimePlatform platform);
  static std::string GetCurrentPlaform();
  // On Android a name holding "unknown" gives way to the device model.
  static std::string GetDeviceName();
};

}  // namespace Framework::Helpers
