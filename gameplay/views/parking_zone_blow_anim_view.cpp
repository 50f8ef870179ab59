/*
 * Moves and turns the zone's root in one joined sequence, then runs the caller's completion.
 * DoBlowAnimation first stops a flight in progress, then either starts the sequence or, without a
 * tween service, applies the end state and completes before it returns.
 */
#include "gameplay/views/parking_zone_blow_anim_view.h"

#include <utility>

#include "gameplay/character/char_model.h"
#include "gameplay/shared/scale_over.h"
#include "host/tween/tween_service.h"

host::Vec3 ParkingZoneBlowAnimView::Direction(host::Vec3 from, host::Vec3 to) {
  const host::Vec3 away = to - from;
  const float length = away.Magnitude();
  // Coinciding positions would divide by zero; the zero vector makes the zone neither move nor
  // turn.
  return length > 0.0f ? away / length : host::Vec3(0, 0, 0);
}

float ParkingZoneBlowAnimView::Turn(host::Vec3 direction) {
  if (direction.x > 0.0f) return -RotationForce;
  if (direction.x < 0.0f) return RotationForce;
  return 0.0f;
}

void ParkingZoneBlowAnimView::DoBlowAnimation(std::function<void()> onComplete) {
  Stop();
  onComplete_ = std::move(onComplete);
  host::Transform& zone = GetTransform();
  host::Vec3 from = zone.Position();
  if (const SizerView* graphic = CharModel::me()->GraphicCharSizer()) from = graphic->GetTransform().Position();
  const host::Vec3 d = Direction(from, zone.Position());
  // A zone lying (3, 4) from the character gives d = (0.6, 0.8), so it flies a further (12, 16)
  // and turns by -360.
  const host::Vec3 target = zone.LocalPosition() + d * ExplosionForce;
  const host::Vec3 turn(0.0f, 0.0f, Turn(d));

  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr) {
    zone.SetLocalPosition(target);
    zone.Rotate(turn);
    Complete();
    return;
  }
  sequence_ = tweens->CreateSequence();
  sequence_.Append(tweens->LocalMove(zone, target, AnimationTime).SetEase(host::Ease::Linear));
  sequence_.Join(tweens->LocalRotate(zone, turn, AnimationTime, host::RotateMode::AddToLocalAxes));
  sequence_.SetLink(*this);
  sequence_.OnComplete([this] { Complete(); });
}

void ParkingZoneBlowAnimView::Complete() {
  // Taken out first: the completion may send the zone back to its pool, which stops this view.
  std::function<void()> done = std::move(onComplete_);
  onComplete_ = nullptr;
  if (done) done();
}

void ParkingZoneBlowAnimView::Stop() {
  sequence_.Kill();
  onComplete_ = nullptr;
}

// A zone switched off in flight drops its completion, so it cannot run later on a pooled copy.
void ParkingZoneBlowAnimView::OnDisable() { Stop(); }
