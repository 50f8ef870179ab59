#pragma once

#include <string>

// Opens an address outside the game the way a phone does: the game goes to the
// background while the page is in front and comes back a little later. The desktop
// opener never takes the foreground away, so the pause and the resume are played here.
class PageVisit {
 public:
  // Seconds (unscaled) the player stays on the page before coming back.
  static constexpr float AwaySeconds = 2.0f;

  PageVisit() = delete;

  // False when the opener refused the address; the game then stays in front.
  static bool Open(const std::string& url);
};
