#pragma once

#include <string>

#include "gameplay/lines/gp_lines.h"
#include "registry/types/gp_state.h"
#include "host/scene/ref.h"

namespace host {
class TextRenderer;
}

// The best score with its text, placed where the player will reach it; hidden at every
// state change.
class BestScoreLineMonom : public host::Component {
 public:
  static constexpr size_t BuilderCapacity = 1000;

  // The line's label, from the scene; the first text below the line when left empty.
  host::Ref<host::TextRenderer> text;

  void ResetLine(GPState state);
  bool IsSet() const { return lineSetted; }
  const std::string& Text() const { return stringBuildBestScore; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void checkIfBestScorePlatform(Rectangle rect);
  // The signed-in player's name and the best score, or the localised "best" text.
  void getBestScoreText();

  bool lineSetted = false;
  std::string stringBuildBestScore;
};
