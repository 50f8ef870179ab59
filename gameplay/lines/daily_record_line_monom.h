#pragma once

#include "gameplay/lines/gp_lines.h"

// Today's high score: placed where the player will reach it; passing it bursts confetti
// with a sound.
class DailyRecordLineMonom : public host::Component, public IGpLine {
 public:
  static constexpr int32_t PassSound = 231;

  bool ToBeSetOnThisPlatform(const Rectangle& platformRect) override;
  void SetOnThisPlatform(const Rectangle& platformRect) override;
  void ResetLine() override;
  bool IsSet() const { return _lineSetted; }
  bool IsArmed() const { return checkForSuperamento; }

 protected:
  void OnUpdate() override;

 private:
  bool _lineSetted = false;
  bool checkForSuperamento = false;
};
