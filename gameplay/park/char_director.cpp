/*
 * Runs the character through a game: sets it up at full size, moves it when play starts and
 * settles what each park leads to. ParkingConsequences asks the checker for the mode, branches
 * into loss, cut or perfect, then announces the result. CharModel holds two sizers: the logic one
 * answers the edge and full-size questions, the graphic one is what the tap punch scales. Pieces
 * such as the cutter and grower are looked up among the children when first needed.
 */
#include "gameplay/park/char_director.h"

#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "foundation/constants/game_constants.h"
#include "foundation/waller/waller.h"
#include "gameplay/character/char_model.h"
#include "gameplay/park/char_cutter_monos.h"
#include "gameplay/park/char_grower_monos.h"
#include "gameplay/park/parking_mode_checker_monos.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "gameplay/path/char_movement_manager.h"
#include "gameplay/reactions/char3d_effect_view.h"
#include "gameplay/session/game_session_state.h"
#include "host/tween/ease.h"
#include "gameplay/shared/guarded_fire.h"
#include "gameplay/sound/perfect_streak_sounds_manager.h"
#include "gameplay/zones/parking_zone_model.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"

using Morvane::Library::Waller;
using Morvane::Library::Keeper::Keeper;

namespace {
constexpr int32_t kLossAnimation = 264001;
}

void CharDirector::OnCreate() {
  Singo<CharDirector>::OnCreate();
  // An object the base has marked for destruction must not become the character root or subscribe
  // to anything.
  if (IsBeingDestroyed()) return;
  // The scale at the bottom of the tap punch: a punchScalePerc of 0.1 would give 0.9.
  const float s = 1.0f - punchScalePerc;
  puchScaleVect = host::Vec3(s, s, s);
  CharModel::me()->SetCharRoot(*this);
  Keeper::Push(this);
  pgSIG::GP().ChangeGPComponentState.AddListener<&CharDirector::changeCharState>(this);
  pgSIG::Char().OnParkNowInput.AddListener<&CharDirector::Park>(this);
}

void CharDirector::OnDestroy() {
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&CharDirector::changeCharState>(this);
  pgSIG::Char().OnParkNowInput.RemoveListener<&CharDirector::Park>(this);
}

void CharDirector::OnStart() {
  GuardedFire(pgSIG::Char().LoadCharSkinInScene);
  // The sizers are read from the model after the skin signal, so sizers that a skin brings in get
  // their size too.
  InitializeCharDimension();
  GuardedFire(pgSIG::Char().CharEventHappened, CharEvent::Initialized);
  TryInit3dEffect();
}

CharCutterMonos* CharDirector::Cutter() {
  // Looked up on first use and kept; if none is found, the next call searches again.
  if (!charCutter_) charCutter_ = GetComponentInChildren<CharCutterMonos>();
  return charCutter_.Get();
}

CharGrowerMonos* CharDirector::Grower() {
  if (!charGrower_) charGrower_ = GetComponentInChildren<CharGrowerMonos>();
  return charGrower_.Get();
}

CharMovementManager* CharDirector::Movement() {
  if (!movementManager_) movementManager_ = GetComponent<CharMovementManager>();
  return movementManager_.Get();
}

void CharDirector::changeCharState(GPState state) {
  if (state == GPState::ToStart) StartMoving();
  if (state == GPState::Special_Reset) ResetChar();
}

void CharDirector::StartMoving() {
  if (CharMovementManager* movement = Movement()) movement->StartMoving();
  GuardedFire(pgSIG::Char().CharEventHappened, CharEvent::Started);
}

void CharDirector::ResetChar() {
  GuardedFire(pgSIG::Char().LoadCharSkinInScene);
  InitializeCharDimension();
  // A streak must not carry over into the next game.
  PerfectStreakManager::ResetStreak();
  TryInit3dEffect();
}

void CharDirector::InitializeCharDimension() {
  GetTransform().SetPosition(host::Vec3(0, 0, 0));
  CharModel& model = *CharModel::me();
  // Both sizers start at the same place and size, since the rules read one and the player sees the
  // other. A missing sizer is skipped.
  for (SizerView* sizer : {model.LogicCharSizer(), model.GraphicCharSizer()}) {
    if (sizer == nullptr) continue;
    host::Transform& t = sizer->GetTransform();
    t.SetLocalPosition(host::Vec3(0, 0, 0));
    t.SetLocalRotation(host::Quat::Identity());
    t.SetLocalScale(host::Vec3(1, 1, 1));
    sizer->SetSize(::Size(GameConstants::CHAR_MAX_SIZE.x, GameConstants::CHAR_MAX_SIZE.y));
  }
}

void CharDirector::TryInit3dEffect() {
  if (!effect3d_) effect3d_ = GetComponentInChildren<Char3D_EffectView>();
  if (effect3d_) effect3d_->InitShadow();
}

bool CharDirector::IsCharMaxSize() const {
  const SizerView* logic = CharModel::me()->LogicCharSizer();
  // Both sides must be at full size, and a missing logic sizer counts as not full.
  return logic != nullptr && logic->Width() >= GameConstants::CHAR_MAX_SIZE.x &&
         logic->Height() >= GameConstants::CHAR_MAX_SIZE.y;
}

float CharDirector::HalfLogicHeight() const {
  const SizerView* logic = CharModel::me()->LogicCharSizer();
  // Without a logic sizer both edges fall on the centre. With a height of 2 at y 5 they are at 6
  // and 4.
  return logic != nullptr ? logic->Height() / 2.0f : 0.0f;
}

float CharDirector::GetCharEdgeUp() const { return GetTransform().Position().y + HalfLogicHeight(); }
float CharDirector::GetCharEdgeDown() const { return GetTransform().Position().y - HalfLogicHeight(); }

ParkingInfoTO CharDirector::ParkingConsequences() {
  ParkingInfoTO info;
  // Parks come only from a game in play; without a zone or after the loss there is
  // nothing to park on.
  if (GameSessionState::Phase() == GameSessionPhase::Lost || ParkingZoneModel::me()->CurrentParkingZone() == nullptr) {
    host::Log::Warning("CharDirector: park ignored, no zone to park on");
    // The caller gets a default info, and no Parked or CharParked signal goes out.
    return info;
  }
  info.ParkingMode = ParkingModeCheckerMonos::me()->DetectParkingMode();
  switch (info.ParkingMode) {
    case ParkingMode::Missed:
      if (CharMovementManager* movement = Movement()) movement->StopMoving();
      // The wall goes up before GameLost is fired, so a listener that waits on it finds it already
      // there.
      Waller::AnimationStarted(kLossAnimation);
      GuardedFire(pgSIG::GP().PlayCharAnimPuff);
      GuardedFire(pgSIG::GP().GameLost, GameOverType::TooEarly);
      GuardedFire(pgSIG::Char().CharEventHappened, CharEvent::Lose);
      break;
    case ParkingMode::Good:
      // A growth still running is finished first; its tween could otherwise write over the size
      // the cut is about to set.
      if (CharGrowerMonos* grower = Grower(); grower != nullptr && grower->growTweener()) {
        grower->CompleteGrowImmediately();
      }
      // Without a cutter the park still counts, with an empty cut.
      info.CutInfo = Cutter() != nullptr ? Cutter()->Cut() : CutInfo();
      PerfectStreakManager::ResetStreak();
      GuardedFire(pgSIG::GP().GameTapEvent, GameTapEvent::Shrink);
      break;
    case ParkingMode::Perfect:
      PerfectParkingOperations();
      break;
  }
  // Sent for every mode, a miss included, and after the branch, so listeners find the cut or
  // growth already done. They tell the modes apart by the info.
  GuardedFire(pgSIG::Char().CharEventHappened, CharEvent::Parked);
  GuardedFire(pgSIG::Char().CharParked, info);
  return info;
}

void CharDirector::PerfectParkingOperations() {
  // Read before any growth below changes the size.
  const bool wasFull = IsCharMaxSize();
  PerfectStreakManager::OnPerfect();
  GuardedFire(pgSIG::GP().GameTapEvent, GameTapEvent::Perfect);
  // A failing sound is logged and must not cost the player the growth that follows.
  try {
    PerfectStreakSoundsManager::PlayScaleSound();
  } catch (const std::exception& failure) {
    host::Log::Error(std::string("CharDirector: streak sound failed: ") + failure.what());
  }
  CharGrowerMonos* grower = Grower();
  // Growth needs a full streak, room to grow and a grower; when one of them is lacking, the tap
  // punch answers the park instead.
  if (PerfectStreakManager::IsMaxStreakReached() && !wasFull && grower != nullptr) {
    // The logic size jumps at once, so the edge and full-size checks use the new size while the
    // picture is still catching up.
    grower->GrowLogicImmediately();
    grower->GrowGraphicWithAnimation();
    GuardedFire(pgSIG::GP().GameTapEvent, GameTapEvent::Grow);
  } else {
    AnimCharOnTap();
  }
}

void CharDirector::AnimCharOnTap() {
  SizerView* graphic = CharModel::me()->GraphicCharSizer();
  if (graphic == nullptr) return;
  // A punch that starts while one runs keeps the scale from before the first, so quick
  // taps cannot shrink the picture for good.
  if (!IsPunching()) sifeBeforePuch = graphic->GetTransform().LocalScale();
  // Zero starts the punch from its beginning, also when one is already running.
  punchElapsed_ = 0.0f;
}

void CharDirector::OnUpdate() {
  if (!IsPunching()) return;
  SizerView* graphic = CharModel::me()->GraphicCharSizer();
  if (graphic == nullptr) {
    // With the picture gone the punch is dropped, so it does not resume on a later one.
    punchElapsed_ = -1.0f;
    return;
  }
  punchElapsed_ += host::Engine::Current().Time().DeltaTime();
  host::Vec3 scale;
  // Shrinks over durationIn, then returns over durationOut. With 0.1 and 0.2 seconds, 0.2 elapsed
  // is halfway through the return before easing. A duration of zero skips its branch, so nothing
  // is divided by zero.
  if (punchElapsed_ < durationIn) {
    scale = host::Vec3::Lerp(sifeBeforePuch, puchScaleVect, host::EaseValue(host::kDefaultEase, punchElapsed_ / durationIn));
  } else if (punchElapsed_ < durationIn + durationOut) {
    scale = host::Vec3::Lerp(puchScaleVect, sifeBeforePuch,
                             host::EaseValue(host::kDefaultEase, (punchElapsed_ - durationIn) / durationOut));
  } else {
    // The saved scale is written back exactly, so no rounding is left over from punch to punch.
    scale = sifeBeforePuch;
    punchElapsed_ = -1.0f;
  }
  graphic->GetTransform().SetLocalScale(scale);
}
