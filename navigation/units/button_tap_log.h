#pragma once

#include <string_view>

// Every button logs its tap before it acts, to the crash reporter's events only; the item
// text starts with the screen's name and "::".
class ButtonTapLog {
 public:
  ButtonTapLog() = delete;
  static void Log(std::string_view itemText);
};
