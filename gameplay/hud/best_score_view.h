/*
 * Binds an overlay unit to the best-score text and keeps its own copy of that text, so Text()
 * answers even without a renderer.
 */
#pragma once

#include "gameplay/hud/overlay_unit_view.h"
#include "registry/types/game_over_type.h"

// The best score on the lose screen.
class BestScoreView : public OverlayUnitView {
 public:
  BestScoreView() : OverlayUnitView(IDUI::Indies::BestScoreShower) {}
  const std::string& Text() const { return text_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // Blank until the first loss fills it.
  void OnStart() override { SetText(""); }
  void OnTransit(Transit transit) override;

 private:
  void OnGameLost(GameOverType type);
  void SetText(std::string text);

  std::string text_;
};
