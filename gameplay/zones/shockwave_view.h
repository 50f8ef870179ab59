#pragma once

#include <cstdint>

#include "gameplay/zones/shockwave_tuning.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vec3.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/tween/tween.h"

// One ring of a zone's shockwave series, drawn by the SpriteRenderer on its own object:
// it starts fainter the later it comes in its series, grows and fades out. A ring under
// the zone's spawner is reused from park to park and hidden (scale 0) between uses; a
// pooled ring goes back to the zone pool when it has spread.
class ShockwaveView : public host::Component {
 public:
  static constexpr float propagationTime = 0.5f;

  host::Ref<host::SpriteRenderer> shockwaveSprite;
  host::Vec3 maxScale;
  host::Color color = host::Color::White();  // the ring's own colour, restored after a use

  // Around a zone picture of visual scale (sizeX, sizeY): small pictures' rings grow
  // relatively more.
  void Propagates(float sizeX, float sizeY, int32_t waveIndex);
  // A pooled ring: from scale 1 to the tuning's WaveMaxScale, then back to the pool.
  void Propagates(host::Rect initialSize, int32_t waveIndex);
  float GetWaveMaxDuration() const { return propagationTime; }

  // Ends the ring's animation now, leaving it as after a finished one.
  void Stop();
  bool IsPropagating() const { return sequence_.IsActive(); }
  // A ring handed out by the pool; it never serves as one of the spawner's own rings.
  bool IsPooled() const { return pooled_; }

  const ShockwaveTuningValues& Tune() const;
  // The alpha a ring starts at: negative (drawn as nothing) for late rings of long series.
  static float StartAlpha(const ShockwaveTuningValues& tune, int32_t waveIndex);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  host::SpriteRenderer* Sprite();
  void Grow(host::Transform& ring, host::Vec3 endScale, const ShockwaveTuningValues& tune,
            host::SpriteRenderer* sprite);
  void Finish();

  host::Ref<ShockwaveTuning> tune_;
  host::Sequence sequence_;
  bool pooled_ = false;
};
