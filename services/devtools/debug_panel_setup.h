#pragma once

// Sets up the developer debug panel of a development build. Stand-in until the developer
// tools are built: it only remembers that the set-up was asked for, and a second call is
// harmless, as the build state step runs twice.
class DebugPanelSetup {
 public:
  static void SetUp() { setUp_ = true; }
  static bool IsSetUp() { return setUp_; }

 private:
  static inline bool setUp_ = false;
};
