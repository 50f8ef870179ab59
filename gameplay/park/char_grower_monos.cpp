/*
 * Grow puts the logic sizer at its local origin and full size at once, then starts a timed
 * animation of the graphic sizer, which OnUpdate advances by frame time. ApplyGrowth derives the
 * whole pose from the elapsed time and the values captured at the start, so uneven frames do not
 * accumulate error. A growth that ends by time, by request or by a restart goes through
 * FinishGrowth, which sets the final pose and signals completion.
 */
#include "gameplay/park/char_grower_monos.h"

#include <cmath>
#include <numbers>

#include "registry/pg_sig.h"
#include "foundation/constants/game_constants.h"
#include "foundation/math/gmath.h"
#include "gameplay/character/char_model.h"
#include "host/tween/ease.h"
#include "gameplay/shared/guarded_fire.h"
#include "host/engine/engine.h"

using Morvane::Library::Math::GMath;

namespace {
const ::Size kFullSize(GameConstants::CHAR_MAX_SIZE.x, GameConstants::CHAR_MAX_SIZE.y);

void ResetToFull(SizerView& sizer) {
  sizer.GetTransform().SetLocalPosition(host::Vec3(0, 0, 0));
  sizer.SetSize(kFullSize);
}
}  // namespace

void CharGrowerMonos::GrowLogicImmediately() {
  if (SizerView* logic = CharModel::me()->LogicCharSizer()) ResetToFull(*logic);
}

void CharGrowerMonos::GrowGraphicImmediately() {
  if (SizerView* graphic = CharModel::me()->GraphicCharSizer()) ResetToFull(*graphic);
}

void CharGrowerMonos::Grow() {
  GrowLogicImmediately();
  GrowGraphicWithAnimation();
}

void CharGrowerMonos::GrowGraphicWithAnimation() {
  GuardedFire(pgSIG::Char().CharBeganGrowing);
  SizerView* graphic = CharModel::me()->GraphicCharSizer();
  if (graphic == nullptr) return;
  // Finishing the running growth first restores the scale, so scaleBefore_ below never captures a
  // half-squeezed one.
  if (growing_) FinishGrowth();
  initial_ = graphic->GetLocalRectangle();
  scaleBefore_ = graphic->GetTransform().LocalScale();
  elapsed_ = 0.0f;
  growing_ = true;
}

void CharGrowerMonos::CompleteGrowImmediately() {
  if (growing_) FinishGrowth();
}

void CharGrowerMonos::OnUpdate() {
  if (!growing_) return;
  elapsed_ += host::Engine::Current().Time().DeltaTime();
  if (elapsed_ >= puchScaleTime + growTime) {
    FinishGrowth();
    return;
  }
  ApplyGrowth(elapsed_);
}

// First a squeeze of the scale there and back, then the position and size move to full.
void CharGrowerMonos::ApplyGrowth(float elapsed) {
  SizerView* graphic = CharModel::me()->GraphicCharSizer();
  if (graphic == nullptr) return;
  host::Transform& t = graphic->GetTransform();
  if (elapsed < puchScaleTime) {
    // The sine rises from 0 to 1 and falls back as the eased time goes from 0 to 1. With the
    // default values the peak comes at about 0.1 s of 0.15, where a scale of 1 becomes 0.8.
    const float f = std::sin(std::numbers::pi_v<float> * host::EaseValue(host::Ease::InSine, elapsed / puchScaleTime));
    t.SetLocalScale(scaleBefore_ + host::Vec3(puchScale, puchScale, 0) * f);
    return;
  }
  // A long frame can skip the end of the squeeze, so the scale is restored here.
  t.SetLocalScale(scaleBefore_);
  const float k = host::EaseValue(host::Ease::OutQuad, growTime > 0 ? (elapsed - puchScaleTime) / growTime : 1.0f);
  const float z = t.LocalPosition().z;
  t.SetLocalPosition(host::Vec3(GMath::IntervalMapping(k, 0, 1, initial_.X, 0),
                                GMath::IntervalMapping(k, 0, 1, initial_.Y, 0), z));
  graphic->SetSize(::Size(GMath::IntervalMapping(k, 0, 1, initial_.Width, kFullSize.width),
                          GMath::IntervalMapping(k, 0, 1, initial_.Height, kFullSize.height)));
}

void CharGrowerMonos::FinishGrowth() {
  // growing_ is cleared before the signal, so a listener may start a new growth without finishing
  // this one again.
  ApplyGrowth(puchScaleTime + growTime);
  growing_ = false;
  GuardedFire(pgSIG::Char().CharWasGrowed);
}
