#pragma once

// Whether this process is the very first run of the app on this device.
class SessionVars {
 public:
  static bool FirstAppOpening() {
    if (!inited) InitilizeFFAppOpening();
    return _ffirstAppOpening;
  }
  // The first run finds no marker and leaves one, so every later process reads false.
  static void InitilizeFFAppOpening();

 private:
  static inline bool _ffirstAppOpening = false;
  static inline bool inited = false;
};
