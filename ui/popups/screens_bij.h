#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

// The ids of the toggle-driven screen views; the game declares none by name.
enum class UIScreen : int32_t {};

class UIScreenComparer {
 public:
  static const UIScreenComparer& Instance();
  bool Equals(UIScreen x, UIScreen y) const { return x == y; }
  int32_t GetHashCode(UIScreen x) const { return static_cast<int32_t>(x); }
  bool operator()(UIScreen x, UIScreen y) const { return Equals(x, y); }
  size_t operator()(UIScreen x) const { return static_cast<size_t>(GetHashCode(x)); }
};

// Animation ids of the toggle-driven views: a view's in- and out-animations are its own
// id plus one and plus two, which the wait system declares at start-up.
class ScreensBij {
 public:
  static constexpr int32_t ANIM_IN_Code = 1;
  static constexpr int32_t ANIM_OUT_Code = 2;

  ScreensBij() = delete;
  static int32_t GetIDAnimIn(int32_t idScreen) { return idScreen + ANIM_IN_Code; }
  static int32_t GetIDAnimOut(int32_t idScreen) { return idScreen + ANIM_OUT_Code; }
  static int32_t GetIDAnimIn(UIScreen idScreen) { return GetIDAnimIn(static_cast<int32_t>(idScreen)); }
  static int32_t GetIDAnimOut(UIScreen idScreen) { return GetIDAnimOut(static_cast<int32_t>(idScreen)); }

  // Whether checkScreen is a known screen left out of none of screensToLeaveOut. With no
  // declared screens the answer is always false.
  static bool InAnyBut(UIScreen checkScreen, std::span<const UIScreen> screensToLeaveOut);
};
