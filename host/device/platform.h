#pragma once

#include <string_view>

namespace host {

// The kind of machine the program was built for, fixed at compile time.
enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Platform {
 public:
  static RuntimePlatform Current();
  // The platform's identifier as a word ("LinuxPlayer", "Android", ...).
  static std::string_view Name(RuntimePlatform platform);
};

}  // namespace host
