/*
 * Picks the platform by preprocessor test, so each build contains a single return in Current; Name
 * then maps such a value to a fixed literal.
 */
#include "host/device/platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace host {

RuntimePlatform Platform::Current() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  // Tested before plain __APPLE__, which iOS builds define too and would otherwise report
  // OSXPlayer.
  return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

std::string_view Platform::Name(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

}  // namespace host
