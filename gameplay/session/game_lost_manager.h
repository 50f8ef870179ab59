#pragma once

#include "core/singletons/mono_strange.h"
#include "registry/types/game_over_type.h"
#include "registry/types/i_rils_shower.h"

class StopWatch;

// The end of a game: best score, analytics, the end-of-game record, the lost state, then
// the lose screen behind the loss animation, the new-record animation and the offer rows.
// Only a game in play can be lost, so a second loss report of the same game is ignored.
class GameLostManager : public MonoStrange {
 public:
  static constexpr int32_t LossAnimationWall = 264001;
  static constexpr int32_t NewRecordAnimationWall = 264002;
  static constexpr int32_t RilsShowingOperation = 264003;

  void Handle(GameOverType gameOverType);
  void Inject(host::inject::InjectionBinder& binder) override;

  IRilsShower* rilsShower = nullptr;

 protected:
  void OnUpdate() override;

 private:
  void TracyLogs(const StopWatch& gpwatch);
  void onAnimLoseCharEnded_ShowLoseScreen();
  void onLoseShown_ShowRILS();
  void onNewRecordEnded_ShowRils();
  void ShowLoseScreenUiInf();

  float lowerPanelDelayLeft_ = -1.0f;  // counting down to the lower panel, when not negative
};
