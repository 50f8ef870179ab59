#pragma once

#include "host/scene/component.h"

// Ends the game when the character walks past the current zone without a tap: below the
// character's logic sizer, once per frame. It checks only a game in play, so a game that
// a tap has already lost cannot be lost a second time.
class LostParkingZoneMonos : public host::Component {
 public:
  float smallOffsetLose = 0.0f;
  bool lost = false;

  float charDownEdgeY() const;
  float platUpEdgeY() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void resetVars() { lost = false; }
};
