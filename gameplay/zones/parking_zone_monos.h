#pragma once

#include "registry/types/parking_info_to.h"
#include "gameplay/shared/rectangle.h"
#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

class MultipleSpriteAnimationView;

// One parking zone. Its logical rectangle is centred on its transform and sized like the
// character when it was last matched. After a park it stays for its effects, then goes
// back to the pool by itself; its timers run on its own frame update, so they end with it.
class ParkingZoneMonos : public host::Component {
 public:
  static constexpr float FadeDuration = 0.5f;
  static constexpr float BaseAnimDuration = 1.0f;
  static constexpr int MaxNumberOfShockwave = 8;
  // Shockwave rings: one every SpawnRate, each growing for SingleWaveDuration.
  static constexpr float ShockwaveSpawnRate = 0.12f;
  static constexpr float ShockwaveSingleWaveDuration = 0.5f;

  static constexpr int DEFAULT_INTERNO_SORTING_ORDER = 0;
  static constexpr int DEFALUT_CONTORNO_SORTING_ORDER = 1;
  // A blown-away zone flies over the zones still ahead.
  static constexpr int BLOW_AWAY_INTERNO_SORTING_ORDER = 2;
  static constexpr int BLOW_AWAY_CONTORNO_SORTING_ORDER = 3;

  float FixSizeAndPosAnimationTime = 0.1f;
  host::Vec3 parkPosition;

  // The pictures, from the scene. The shadow and the bottom side give the flat zone its
  // 3D look; their renderers are the sprites themselves.
  host::Ref<host::SpriteRenderer> InternoSprite;
  host::Ref<host::SpriteRenderer> ContornoSprite;
  host::Ref<host::SpriteRenderer> shadow;
  host::Ref<host::SpriteRenderer> bottom;
  host::Vec3 platBottomOffset{0.0f, -0.09f, 0.0f};
  host::Color platShadowAlpha{0.0f, 0.0f, 0.0f, 0.2f};

  float Width() const { return width_; }
  float Height() const { return height_; }
  Rectangle GetRectangle() const;
  bool ColliderEnabled() const { return colliderEnabled_; }

  void SetPosition(host::Vec3 position);
  void Initialize();
  void MatchCharSize();
  void SetSize(float width, float height);
  void SetVisuSize(float width, float height);
  void AdjustPosition();

  void OnCharParked(const ParkingInfoTO& info);
  void BlowAway();
  void DestroyImmediately();
  void DisableCollider() { SetColliderEnabled(false); }

  // The duration of the rings a park with this streak sends (0 with no streak).
  static float ShockwavesDuration(int32_t streak);
  bool IsLeaving() const { return leaveIn_ >= 0.0f; }
  bool IsBlownAway() const { return blowing_; }

  void InitShadow();
  void InitBottom();
  void Init3dEffect();
  void EnableShadow();
  void DisableShadow();
  void ShadowHitFloor();
  void BottomHitFloor();
  void PlatHitsFloorEffect();
  // The duration of the fade a park starts (0 when the tuning fades nothing).
  float FadeAnim();
  // Sends the rings of the present perfect streak; returns how long they last (0 with none).
  float ShockwavesAnim();

  // Taken from the pool: no timer of an earlier use runs on, and the pictures are set
  // back to their resting look (the shadow takes its colour here, before it is first seen).
  void OnSpawned();

 protected:
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void ResetVar();
  // The zone's box collider, when it has one, follows the logical size and switch.
  void SetColliderEnabled(bool enabled);
  void SetSortingOrders(int interno, int contorno);
  void ListenTo3dTuning(bool listen);
  MultipleSpriteAnimationView* Sprites() const;
  // Tweens of an earlier use must not move a copy resting in the pool.
  void KillTweens();

  float width_ = 0.0f;
  float height_ = 0.0f;
  bool colliderEnabled_ = true;
  bool listening3d_ = false;
  float leaveIn_ = -1.0f;  // seconds until a parked zone goes back, when not negative
  bool blowing_ = false;   // blown away and not yet back in the pool
};
