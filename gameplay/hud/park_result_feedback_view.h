/*
 * The punched texts all pass through ShowTextWithAnim, whether the loss signal or a direct call
 * asks for them, and OnUpdate plays the punch from there.
 */
#pragma once

#include <string>

#include "registry/types/game_over_type.h"
#include "registry/types/parking_mode.h"
#include "host/scene/component.h"

// The short text shown when a game is lost, punched in.
class ParkResultFeedbackView : public host::Component {
 public:
  static constexpr float PunchDuration = 0.3f;
  // A share of the normal scale: 0.1 keeps the swing below 1.1.
  static constexpr float DefaultPunchScale = 0.1f;
  static constexpr float MaxPunchScale = 0.8f;

  void OnPark(ParkingMode mode);
  void OnTooEarlyPark() { ShowTextWithAnim(Term("GPScreen/TooEarly"), DefaultPunchScale); }
  void OnParkingMissed() { ShowTextWithAnim(Term("GPScreen/Missed"), DefaultPunchScale); }
  const std::string& Text() const { return text_; }
  float PunchScale() const { return punch_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // Enabling clears the text, so a message from before is not seen again.
  void OnEnable() override { SetText(""); }
  void OnUpdate() override;

 private:
  static std::string Term(const char* term);
  void OnGameLost(GameOverType type);
  void ShowTextWithAnim(std::string text, float punch);
  void SetText(std::string text);

  std::string text_;
  float punch_ = 0.0f;
  // Negative while no punch runs; zero or more is the time into the punch.
  float elapsed_ = -1.0f;
};
