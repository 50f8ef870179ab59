#pragma once

#include <string_view>

// The keyboard shortcut marks. A component marks its handler methods with a key and asks
// InputListener to listen when it is created; the listener never registers anything, so
// no marked handler runs by key. The marks still name each handler and its key, and the
// developer panel lists the handlers by those names.

// The keys the marks name.
enum class KeyCode { Space, Alpha0, Alpha9, C, G, J, Q, T };

// A mark on a handler method: the key it answers and how.
struct InputAttribute {
  enum class Press { Down, Up, Stay };
  ::KeyCode KeyCode;
  Press press;
};

struct OnKeyDown : InputAttribute {
  constexpr explicit OnKeyDown(::KeyCode key) : InputAttribute{key, Press::Down} {}
};
struct OnKeyUp : InputAttribute {
  constexpr explicit OnKeyUp(::KeyCode key) : InputAttribute{key, Press::Up} {}
};
struct OnKeyStay : InputAttribute {
  constexpr explicit OnKeyStay(::KeyCode key) : InputAttribute{key, Press::Stay} {}
};

// A marked handler of T: its mark, its name and the method.
template <class T>
struct MarkedHandler {
  InputAttribute mark;
  std::string_view name;
  void (T::*run)();
};

class InputListener {
 public:
  // Does nothing: shortcuts stay unregistered, so pressing a key changes nothing.
  template <class T>
  static void ListenKeys(T* /*instance*/, bool /*listen*/) {}
};
