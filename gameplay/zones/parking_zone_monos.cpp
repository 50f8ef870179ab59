#include "gameplay/zones/parking_zone_monos.h"

#include <algorithm>

#include "foundation/constants/game_constants.h"
#include "gameplay/character/char_model.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "gameplay/shared/scale_over.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "gameplay/zones/shockwaves_spawner.h"
#include "host/scene/scene_object.h"
#include "host/engine/engine.h"
#include "host/render/box_collider_2d.h"

Rectangle ParkingZoneMonos::GetRectangle() const {
  const host::Vec3 p = GetTransform().Position();
  return Rectangle(p.x, p.y, width_, height_);
}

void ParkingZoneMonos::SetPosition(host::Vec3 position) {
  parkPosition = position;
  GetTransform().SetPosition(position);
}

void ParkingZoneMonos::Initialize() {
  if (Object().ChildCount() > 0) Object().Child(0).GetTransform().SetLocalScale(host::Vec3(0, 0, 0));
  MatchCharSize();
  AdjustPosition();
}

void ParkingZoneMonos::MatchCharSize() {
  if (const SizerView* logic = CharModel::me()->LogicCharSizer()) SetSize(logic->Width(), logic->Height());
}

void ParkingZoneMonos::SetSize(float width, float height) {
  width_ = width;
  height_ = height;
  if (auto* collider = GetComponent<host::BoxCollider2D>()) collider->SetSize(host::Vec2(width, height));
  SetVisuSize(width, height);
}

// The picture (the first child) is drawn at the platform's full size at scale 1.
void ParkingZoneMonos::SetVisuSize(float width, float height) {
  if (Object().ChildCount() == 0) return;
  host::Transform& picture = Object().Child(0).GetTransform();
  ScaleOver(picture,
            host::Vec3(width / GameConstants::PLATFORM_MAX_SIZE.x, height / GameConstants::PLATFORM_MAX_SIZE.y, 0.0f),
            FixSizeAndPosAnimationTime);
}

void ParkingZoneMonos::SetColliderEnabled(bool enabled) {
  colliderEnabled_ = enabled;
  if (auto* collider = GetComponent<host::BoxCollider2D>()) collider->SetEnabled(enabled);
}

// The zone's centre follows the logic sizer's offset inside the character.
void ParkingZoneMonos::AdjustPosition() {
  host::Vec3 target = parkPosition;
  if (const SizerView* logic = CharModel::me()->LogicCharSizer()) target += logic->GetTransform().LocalPosition();
  GetTransform().SetPosition(target);
}

float ParkingZoneMonos::ShockwavesDuration(int32_t streak) {
  if (streak < 1) return 0.0f;
  return ShockwaveSingleWaveDuration + static_cast<float>(std::min(streak, MaxNumberOfShockwave)) * ShockwaveSpawnRate;
}

void ParkingZoneMonos::OnCharParked(const ParkingInfoTO& /*info*/) {
  DisableCollider();
  const int32_t streak = PerfectStreakManager::GetStreakCount();
  float waves = ShockwavesDuration(streak);
  if (streak >= 1) {
    if (auto* rings = GetComponentInChildren<ShockwavesSpawner>()) {
      const host::Vec3 visual = Object().ChildCount() > 0 ? Object().Child(0).GetTransform().LocalScale() : host::Vec3(1, 1, 1);
      waves = rings->SpawnWaves(std::min(streak, MaxNumberOfShockwave), visual.x, visual.y);
    }
  }
  leaveIn_ = std::max(BaseAnimDuration, waves);
}

void ParkingZoneMonos::BlowAway() {
  DisableCollider();
  blowFrom_ = GetTransform().LocalPosition();
  host::Vec3 away = GetTransform().Position();
  if (const SizerView* graphic = CharModel::me()->GraphicCharSizer()) away = away - graphic->GetTransform().Position();
  const float length = away.Magnitude();
  blowDirection_ = length > 0.0f ? away / length : host::Vec3(0, 0, 0);
  blowTurn_ = blowDirection_.x > 0.0f ? -BlowRotationForce : (blowDirection_.x < 0.0f ? BlowRotationForce : 0.0f);
  blowElapsed_ = 0.0f;
}

void ParkingZoneMonos::OnUpdate() {
  const float dt = host::Engine::Current().Time().DeltaTime();
  if (leaveIn_ >= 0.0f) {
    leaveIn_ -= dt;
    if (leaveIn_ <= 0.0f) DestroyImmediately();
    return;
  }
  if (blowElapsed_ < 0.0f) return;
  blowElapsed_ += dt;
  const float k = std::min(blowElapsed_ / BlowAnimationTime, 1.0f);
  GetTransform().SetLocalPosition(blowFrom_ + blowDirection_ * (BlowExplosionForce * k));
  GetTransform().SetLocalEulerAngles(host::Vec3(0, 0, blowTurn_ * k));
  if (k >= 1.0f) DestroyImmediately();
}

void ParkingZoneMonos::DestroyImmediately() {
  if (auto* rings = GetComponentInChildren<ShockwavesSpawner>(true)) rings->BreakAnimation();
  ResetVar();
  leaveIn_ = -1.0f;
  blowElapsed_ = -1.0f;
  ParkingZonePond::me()->Despawn(Object());
}

void ParkingZoneMonos::ResetVar() {
  SetColliderEnabled(true);
  SetSize(GameConstants::CHAR_MAX_SIZE.x, GameConstants::CHAR_MAX_SIZE.y);
  GetTransform().SetLocalPosition(host::Vec3(0, 0, 0));
  GetTransform().SetLocalRotation(host::Quat::Identity());
}

void ParkingZoneMonos::OnSpawned() {
  leaveIn_ = -1.0f;
  blowElapsed_ = -1.0f;
}
