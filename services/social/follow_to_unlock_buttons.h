#pragma once

#include <string>

#include "characters/selection/follow_to_unlock_button.h"
#include "registry/types/id_character.h"
#include "host/scene/component.h"

// A selection-screen button that opens one of the publisher's social pages and unlocks
// its character at the first return to the game after the tap; the network gives no
// answer, so the return itself counts.
class FollowToUnlockButtonView : public host::Component, public IFollowToUnlockButton {
 public:
  struct Network {
    std::string (*appAddress)();
    std::string (*webAddress)();
    const char* analyticsText;
    const char* firstLogLine;
    const char* fallbackLogLine;
    const char* unlockOrigin;
  };

  void SetCharToUnlock(IDCharacter id) override { _charToUnlock = id; }
  void OnTap();

  bool Clicked() const { return clicked; }

 protected:
  explicit FollowToUnlockButtonView(const Network& network) : network_(network) {}
  void OnApplicationPause(bool paused) override;

 private:
  void OpenPage();
  void Unlock();

  const Network& network_;
  IDCharacter _charToUnlock = IDCharacter::Default;
  bool clicked = false;
  bool leftApp = false;
};

class OnlyFacebookButtonView : public FollowToUnlockButtonView {
 public:
  OnlyFacebookButtonView();
};

class OnlyTwitterButtonView : public FollowToUnlockButtonView {
 public:
  OnlyTwitterButtonView();
};
