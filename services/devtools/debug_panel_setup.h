#pragma once

// Sets up the developer debug panel of a development build with the game's entries (its
// God Powers, notification tests, the ad settings in force, the daily chain's hooks). The
// entries are named, so a headless run, a script or a test runs them by name through the
// panel's registry, the one owner of the developer entries. A second call is harmless, as
// the build state step runs twice.
class DebugPanelSetup {
 public:
  static void SetUp();
  static bool IsSetUp();
};
