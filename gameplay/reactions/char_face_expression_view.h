#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "registry/types/char_event.h"
#include "registry/types/game_over_type.h"
#include "registry/types/gp_state.h"
#include "registry/types/parking_info_to.h"
#include "host/render/sprite.h"
#include "host/scene/component.h"

// The character's face: a cut or a growth shows an expression for a moment, a loss one of
// the lose expressions until the next reset.
class CharFaceExpressionView : public host::Component {
 public:
  static constexpr int32_t FELICE = 16, DEFAULT = 16;
  static constexpr int32_t OCCHIOLINO = 17, PerfectExpression = 17;
  static constexpr int32_t ARRABBIATO = 18;
  static constexpr int32_t SCOMBUSSOLATO = 19, CutExpression = 19;
  static constexpr int32_t SORPRESO = 20, GrowExpression = 20;
  static constexpr int32_t SERIO = 21;
  static constexpr int32_t DETERMINATO = 22;
  static constexpr int32_t TRISTE = 15;
  static constexpr std::array<int32_t, 8> AllExpressions{16, 18, 22, 17, 19, 21, 20, 15};
  static constexpr std::array<int32_t, 8> LoseExpressions = AllExpressions;
  static constexpr float PerfectExpressionTime = 0.3f;
  static constexpr float CutExpressonTime = 0.3f;
  static constexpr float GrowExpressionTime = 0.3f;

  // The face pictures by expression id, from the scene.
  std::map<int32_t, host::SpritePtr> faceSprites;

  void SetFaceSprite(int32_t id);
  void PerformExpressionTransition(int32_t id, float duration);
  void ShowPerfectExpression() { PerformExpressionTransition(PerfectExpression, PerfectExpressionTime); }
  void ShowCutExpression() { PerformExpressionTransition(CutExpression, CutExpressonTime); }
  void ShowGrowExpression() { PerformExpressionTransition(GrowExpression, GrowExpressionTime); }
  void ShowLoseExpression();
  void SetDefaultExpression() { SetFaceSprite(DEFAULT); }
  int32_t CurrentExpression() const { return current_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnCharEvent(CharEvent charEvent);
  void OnParked(ParkingInfoTO info);
  void OnGrowing() { ShowGrowExpression(); }
  void OnState(GPState state);
  void OnLost(GameOverType) { ShowLoseExpression(); }

  int32_t current_ = DEFAULT;
  // Scheduled returns to the default face; none is ever withdrawn, so the earliest due
  // also ends an expression shown after it was scheduled.
  std::array<float, 4> returnsIn_{-1.0f, -1.0f, -1.0f, -1.0f};
};
