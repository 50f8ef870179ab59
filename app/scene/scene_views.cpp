#include "app/scene/scene_views.h"

#include <string>

#include "core/registry/pg_sig.h"
#include "foundation/enum/enum_members.h"
#include "gameplay/character/sizer_view.h"
#include "host/engine/engine.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_button.h"
#include "ui/navigation/juliet.h"
#include "ui/tutorial/tutorial_views.h"

namespace app::scene {
namespace {

std::string& LastEndText() {
  static std::string text;
  return text;
}

int& LastScoreValue() {
  static int score = 0;
  return score;
}

}  // namespace

std::string GameEndRecorder::LastEnd() { return LastEndText(); }

int GameEndRecorder::LastScore() { return LastScoreValue(); }

void GameEndRecorder::OnCreate() {
  LastEndText().clear();
  LastScoreValue() = 0;
  pgSIG::GP().GameLost.AddListener<&GameEndRecorder::OnGameLost>(this);
  pgSIG::GP().GpSessionEnded.AddListener<&GameEndRecorder::OnSessionEnded>(this);
}

void GameEndRecorder::OnDestroy() {
  pgSIG::GP().GameLost.RemoveListener<&GameEndRecorder::OnGameLost>(this);
  pgSIG::GP().GpSessionEnded.RemoveListener<&GameEndRecorder::OnSessionEnded>(this);
}

void GameEndRecorder::OnSessionEnded(GpSessionEndedSignal ended) { LastScoreValue() = ended.Score; }

void GameEndRecorder::OnGameLost(GameOverType type) {
  for (const auto& member : EnumMembers<GameOverType>()) {
    if (member.value == type) LastEndText() = std::string(member.name);
  }
}

void AutoplayHands::OnUpdate() {
  std::string_view wanted;
  if (!Juliet::IsAnyBusy()) {
    if (Juliet::CurrentUnitID() == IDUI::M::S1Home) wanted = "PlayInvisibleButton";
    // The lower panel is an overlay on the lose screen; Retry goes live once it is in.
    if (Juliet::CurrentUnitID() == IDUI::M::S4Lose) wanted = "RetryButton";
  }
  if (wanted != waitingFor_) {
    waitingFor_ = wanted;
    inFrontFor_ = 0.0f;
    return;
  }
  if (waitingFor_.empty()) return;
  inFrontFor_ += host::Engine::Current().Time().UnscaledDeltaTime();
  if (inFrontFor_ < settleSeconds) return;
  inFrontFor_ = 0.0f;
  host::UIButton* button = host::UIButton::FindByName(GetScene(), waitingFor_);
  if (button != nullptr && button->Interactable()) button->Click();
}

}  // namespace app::scene

namespace app::scene {

void TutorialTriggerContact::OnTriggerEnter2D(host::BoxCollider2D& other) {
  if (other.GetComponent<CharLogicSizerView>() == nullptr) return;
  if (auto* view = GetComponent<TutorialTriggerView>()) view->OnTriggerEnter2D();
}

}  // namespace app::scene
