/*
 * Carries one pooled zone from its spawn to its return. OnSpawned clears the timers and restores
 * the pictures, and size and position then follow the character's logic sizer, by tween or at
 * once. The zone leaves either through OnCharParked, after which OnUpdate counts leaveIn_ down, or
 * through BlowAway, whose flight ends in a completion. Both paths finish in DestroyImmediately,
 * which stops the tweens and resets the state before the pond takes the object.
 */
#include "gameplay/zones/parking_zone_monos.h"

#include <algorithm>

#include "registry/pg_sig.h"
#include "foundation/constants/game_constants.h"
#include "gameplay/camera/effect3d_director.h"
#include "gameplay/character/char_model.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "gameplay/park/rectangle_extractor.h"
#include "gameplay/shared/scale_over.h"
#include "gameplay/views/multiple_sprite_animation_view.h"
#include "gameplay/views/parking_zone_blow_anim_view.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "gameplay/zones/shockwaves_spawner.h"
#include "host/scene/scene_object.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/render/box_collider_2d.h"
#include "host/tween/tween_service.h"

void ParkingZoneMonos::OnDestroy() { ListenTo3dTuning(false); }

void ParkingZoneMonos::ListenTo3dTuning(bool listen) {
  // Adds and removes stay paired: when DestroyImmediately has already removed the listener, the
  // later call from OnDestroy does nothing.
  if (listen == listening3d_) return;
  listening3d_ = listen;
  if (listen)
    pgSIG::UI().Effect3dUnpdated.AddListener<&ParkingZoneMonos::Init3dEffect>(this);
  else
    pgSIG::UI().Effect3dUnpdated.RemoveListener<&ParkingZoneMonos::Init3dEffect>(this);
}

MultipleSpriteAnimationView* ParkingZoneMonos::Sprites() const {
  return GetComponent<MultipleSpriteAnimationView>();
}

void ParkingZoneMonos::SetSortingOrders(int interno, int contorno) {
  if (host::SpriteRenderer* inner = InternoSprite.Get()) inner->SetSortingOrder(interno);
  if (host::SpriteRenderer* outline = ContornoSprite.Get()) outline->SetSortingOrder(contorno);
}

void ParkingZoneMonos::Init3dEffect() {
  InitShadow();
  InitBottom();
}

void ParkingZoneMonos::InitShadow() {
  EnableShadow();
  host::SpriteRenderer* drop = shadow.Get();
  if (drop == nullptr) return;
  const Effect3D_Director& tuning = *Effect3D_Director::me();
  drop->GetTransform().SetLocalPosition(host::Vec3(tuning.platShadowOffset.x, tuning.platShadowOffset.y, 0));
  // Both branches set an alpha, which undoes the fade to 0 that ShadowHitFloor left behind in an
  // earlier use.
  if (!tuning.overrideDefPlatShadowAlpha) {
    drop->SetColor(platShadowAlpha);
  } else {
    drop->SetAlpha(tuning.platShadowAlpha);
  }
}

// Needed on each spawn because BottomHitFloor leaves the side at the local origin.
void ParkingZoneMonos::InitBottom() {
  if (host::SpriteRenderer* side = bottom.Get()) side->GetTransform().SetLocalPosition(platBottomOffset);
}

void ParkingZoneMonos::EnableShadow() {
  if (host::SpriteRenderer* drop = shadow.Get()) drop->SetEnabled(true);
}

void ParkingZoneMonos::DisableShadow() {
  if (host::SpriteRenderer* drop = shadow.Get()) drop->SetEnabled(false);
}

// Slides the shadow to its local origin while fading it out; without tweens it takes that end
// state at once.
void ParkingZoneMonos::ShadowHitFloor() {
  host::SpriteRenderer* drop = shadow.Get();
  if (drop == nullptr) return;
  const float duration = Effect3D_Director::me()->platHitFloorDuration;
  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr || duration <= 0.0f) {
    drop->GetTransform().SetLocalPosition(host::Vec3(0, 0, 0));
    drop->SetAlpha(0.0f);
    return;
  }
  tweens->LocalMove(drop->GetTransform(), host::Vec3(0, 0, 0), duration);
  tweens->Fade([drop] { return drop->GetColor(); }, [drop](host::Color c) { drop->SetColor(c); }, 0.0f, duration,
               drop);
}

void ParkingZoneMonos::BottomHitFloor() {
  host::SpriteRenderer* side = bottom.Get();
  if (side == nullptr) return;
  const float duration = Effect3D_Director::me()->platHitFloorDuration;
  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr || duration <= 0.0f) {
    side->GetTransform().SetLocalPosition(host::Vec3(0, 0, 0));
    return;
  }
  tweens->LocalMove(side->GetTransform(), host::Vec3(0, 0, 0), duration);
}

void ParkingZoneMonos::PlatHitsFloorEffect() {
  ShadowHitFloor();
  BottomHitFloor();
}

float ParkingZoneMonos::FadeAnim() {
  // Only the tuning switch gives 0; a zone without the sprite view fades nothing but still reports
  // FadeDuration.
  if (!Effect3D_Director::me()->platDoFade) return 0.0f;
  if (MultipleSpriteAnimationView* sprites = Sprites()) sprites->DoFade(0.0f, FadeDuration);
  return FadeDuration;
}

void ParkingZoneMonos::KillTweens() {
  // Stopping the flight also drops its completion, which would otherwise call DestroyImmediately
  // again.
  if (auto* blow = GetComponent<ParkingZoneBlowAnimView>()) blow->Stop();
  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr) return;
  // Moves and scales are started on transforms and fades on sprites, so both kinds of target have
  // to be cleared.
  tweens->KillAll(GetTransform());
  if (Object().ChildCount() > 0) tweens->KillAll(Object().Child(0).GetTransform());
  for (const host::Ref<host::SpriteRenderer>& picture : {shadow, bottom}) {
    if (host::SpriteRenderer* live = picture.Get()) {
      tweens->KillAll(live->GetTransform());
      tweens->KillAll(*live);
    }
  }
  if (MultipleSpriteAnimationView* sprites = Sprites())
    sprites->ApplyOnAllSprites([tweens](host::SpriteRenderer& sprite) { tweens->KillAll(sprite); });
}

Rectangle ParkingZoneMonos::GetRectangle() const {
  return RectangleExtractor::ExtractRectangle(GetTransform(), ::Size(width_, height_));
}

void ParkingZoneMonos::SetPosition(host::Vec3 position) {
  // Kept without the sizer's offset, which AdjustPosition adds on top.
  parkPosition = position;
  GetTransform().SetPosition(position);
}

void ParkingZoneMonos::Initialize() {
  // Starting from nothing lets the resize in MatchCharSize grow the picture to its size.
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
  if (MultipleSpriteAnimationView* sprites = Sprites()) sprites->DoCompleteFade();
}

// The picture (the first child) is drawn at the platform's full size at scale 1.
void ParkingZoneMonos::SetVisuSize(float width, float height) {
  if (Object().ChildCount() == 0) return;
  host::Transform& picture = Object().Child(0).GetTransform();
  // A zone half as wide as PLATFORM_MAX_SIZE.x gets an x scale of 0.5. Only the picture is scaled;
  // the logical size stays in width_ and height_.
  const host::Vec3 to(width / GameConstants::PLATFORM_MAX_SIZE.x, height / GameConstants::PLATFORM_MAX_SIZE.y, 0.0f);
  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr || FixSizeAndPosAnimationTime <= 0.0f) {
    picture.SetLocalScale(to);
    return;
  }
  // A resize that follows another starts from the size the last one aimed at.
  tweens->CompleteAll(picture);
  tweens->Scale(picture, to, FixSizeAndPosAnimationTime).SetEase(host::Ease::OutQuad);
}

void ParkingZoneMonos::SetColliderEnabled(bool enabled) {
  colliderEnabled_ = enabled;
  if (auto* collider = GetComponent<host::BoxCollider2D>()) collider->SetEnabled(enabled);
}

// The zone's centre follows the logic sizer's offset inside the character.
void ParkingZoneMonos::AdjustPosition() {
  // Starts from parkPosition rather than the present position, so repeated calls do not add the
  // offset up.
  host::Vec3 target = parkPosition;
  if (const SizerView* logic = CharModel::me()->LogicCharSizer()) target += logic->GetTransform().LocalPosition();
  host::TweenService* tweens = ActiveTweens();
  if (tweens == nullptr || FixSizeAndPosAnimationTime <= 0.0f) {
    GetTransform().SetPosition(target);
    return;
  }
  tweens->Move(GetTransform(), target, FixSizeAndPosAnimationTime);
}

float ParkingZoneMonos::ShockwavesDuration(int32_t streak) {
  if (streak < 1) return 0.0f;
  // A streak of 3 gives 0.5 + 3 * 0.12 = 0.86 seconds; from 8 on the count is capped, and the
  // result stays at 1.46.
  return ShockwaveSingleWaveDuration + static_cast<float>(std::min(streak, MaxNumberOfShockwave)) * ShockwaveSpawnRate;
}

float ParkingZoneMonos::ShockwavesAnim() {
  const int32_t streak = PerfectStreakManager::GetStreakCount();
  if (streak < 1) return 0.0f;
  auto* rings = GetComponentInChildren<ShockwavesSpawner>();
  // A zone without rings still keeps the time a series would take.
  if (rings == nullptr) return ShockwavesDuration(streak);
  // The rings receive the picture's present scale, or 1 when the zone has no picture.
  const host::Vec3 visual = Object().ChildCount() > 0 ? Object().Child(0).GetTransform().LocalScale() : host::Vec3(1, 1, 1);
  return rings->SpawnWaves(std::min(streak, MaxNumberOfShockwave), visual.x, visual.y);
}

void ParkingZoneMonos::OnCharParked(const ParkingInfoTO& /*info*/) {
  DisableCollider();
  PlatHitsFloorEffect();
  FadeAnim();  // the zone's stay does not wait for its fade
  // The longer of the two wins: without a ring spawner, a streak of 3 (0.86) still stays the full
  // second, while a streak of 5 stays 1.1.
  leaveIn_ = std::max(BaseAnimDuration, ShockwavesAnim());
}

void ParkingZoneMonos::BlowAway() {
  DisableCollider();
  SetSortingOrders(BLOW_AWAY_INTERNO_SORTING_ORDER, BLOW_AWAY_CONTORNO_SORTING_ORDER);
  // Before the flight: without its view the zone is back in the pool when the call returns.
  DisableShadow();
  // The flight starts where the last move was taking the zone, and nothing else moves it.
  if (host::TweenService* tweens = ActiveTweens()) tweens->CompleteAll(GetTransform());
  // Set before the flight because without a tween service the completion runs inside
  // DoBlowAnimation. DestroyImmediately clears the flag there, and setting it afterwards would
  // mark a pooled zone as blown away.
  blowing_ = true;
  auto* blow = GetComponent<ParkingZoneBlowAnimView>();
  if (blow == nullptr) {
    host::Log::Error("ParkingZoneMonos: no ParkingZoneBlowAnimView on the zone, so it leaves without flying", Object().Name());
    DestroyImmediately();
    return;
  }
  blow->DoBlowAnimation([this] { DestroyImmediately(); });
}

void ParkingZoneMonos::OnUpdate() {
  // A negative value means no countdown is running. DestroyImmediately puts it back to -1, so a
  // zone that has left is not sent away again.
  if (leaveIn_ < 0.0f) return;
  leaveIn_ -= host::Engine::Current().Time().DeltaTime();
  if (leaveIn_ <= 0.0f) DestroyImmediately();
}

// The order matters. Tweens die before ResetVar so that none moves the zone after its reset, and
// Despawn comes last because switching the copy off may destroy it.
void ParkingZoneMonos::DestroyImmediately() {
  if (auto* rings = GetComponentInChildren<ShockwavesSpawner>(true)) rings->BreakAnimation();
  ListenTo3dTuning(false);
  KillTweens();
  ResetVar();
  leaveIn_ = -1.0f;
  blowing_ = false;
  ParkingZonePond::me()->Despawn(Object());
}

void ParkingZoneMonos::ResetVar() {
  SetColliderEnabled(true);
  // The picture is left alone: the next use pops it from nothing.
  width_ = GameConstants::CHAR_MAX_SIZE.x;
  height_ = GameConstants::CHAR_MAX_SIZE.y;
  // Set directly rather than through SetSize, which would also start a new scale tween on the
  // picture just after KillTweens.
  if (auto* collider = GetComponent<host::BoxCollider2D>()) collider->SetSize(host::Vec2(width_, height_));
  GetTransform().SetLocalPosition(host::Vec3(0, 0, 0));
  GetTransform().SetLocalRotation(host::Quat::Identity());
}

// The pond's Spawn does not call this, so whoever takes a zone out must. It belongs after the
// switch-on, where MultipleSpriteAnimationView sets its sprites to alpha 1; Init3dEffect then
// gives the shadow its own alpha.
void ParkingZoneMonos::OnSpawned() {
  leaveIn_ = -1.0f;
  blowing_ = false;
  SetSortingOrders(DEFAULT_INTERNO_SORTING_ORDER, DEFALUT_CONTORNO_SORTING_ORDER);
  Init3dEffect();
  ListenTo3dTuning(true);
}
