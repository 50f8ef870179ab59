#pragma once

#include <string>

#include "gameplay/lines/gp_lines.h"
#include "gameplay/shared/gp_state.h"

// The best score with its text, placed where the player will reach it; hidden at every
// state change.
class BestScoreLineMonom : public host::Component {
 public:
  void ResetLine(GPState state);
  bool IsSet() const { return lineSetted; }
  const std::string& Text() const { return text_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void checkIfBestScorePlatform(Rectangle rect);
  std::string getBestScoreText() const;

  bool lineSetted = false;
  std::string text_;
};
