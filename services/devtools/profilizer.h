#pragma once

#include <functional>
#include <string>

#include "host/scene/component.h"

// A one-shot profiler: runs an action once on its next frame and logs how long it took
// under its label, then goes. With autobreak it stops one frame later where a debugger
// would break (this host has no editor to pause, so it logs the break instead).
class Profilizer : public host::Component {
 public:
  static constexpr const char* ObjectName = "[Profilizer]";

  // Makes a "[Profilizer]" object in the current scene that profiles `code` next frame.
  static Profilizer& Attach(std::string label, std::function<void()> code, bool autobreak);

  std::function<void()> _code;
  std::string _label;
  bool _autobreak = false;
  bool _profilizeNow = false;

 protected:
  void OnUpdate() override;

 private:
  void Start(std::string label, std::function<void()> code, bool autobreak);
  void Profile();
  bool breakPending_ = false;
};
