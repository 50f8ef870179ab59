#pragma once

#include "core/singletons/singo.h"
#include "navigation/transit.h"

// Plays by itself in developer builds: during a game it waits, frame by frame, for the
// character to stand where a park would be Perfect (now and then it settles for Good)
// and then parks exactly as a player's tap does.
class AutopilotMonos : public Singo<AutopilotMonos> {
 public:
  // The developer's switch.
  bool AutoPilot = false;
  // Chance, drawn anew each frame, that only a Perfect park will do.
  float PerceFercet = 0.99f;
  // Allowed by the build state: a development build allows it, a production build never.
  bool Abilitated = false;
  // A game is on screen.
  bool isItTimeToWork = false;

  void ActivateMe() { isItTimeToWork = true; }
  void DeactivateMe() { isItTimeToWork = false; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnTransition(Transit transit);
  bool listening_ = false;
};
