#pragma once

namespace host {

// The developer keys a desktop build reads; a phone has none of them.
enum class Key { F12 };

// Which developer keys are held down, as the window reports them. Main thread only.
class Keyboard {
 public:
  static bool IsHeld(Key key);
  static void SetHeld(Key key, bool held);
};

}  // namespace host
