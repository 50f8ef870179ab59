#include "ui/popups/screens_bij.h"

const UIScreenComparer& UIScreenComparer::Instance() {
  static const UIScreenComparer instance;
  return instance;
}

bool ScreensBij::InAnyBut(UIScreen checkScreen, std::span<const UIScreen> screensToLeaveOut) {
  // Every declared screen starts out flagged; there are none, so the map stays empty.
  static std::unordered_map<UIScreen, bool, UIScreenComparer, UIScreenComparer> screens;
  for (auto& [screen, flag] : screens) flag = true;
  for (UIScreen leftOut : screensToLeaveOut) {
    if (auto found = screens.find(leftOut); found != screens.end()) found->second = false;
  }
  const auto found = screens.find(checkScreen);
  return found != screens.end() && found->second;
}
