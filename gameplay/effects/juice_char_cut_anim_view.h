#pragma once

#include <array>

#include "gameplay/character/sizer_view.h"
#include "registry/types/cut_info.h"
#include "host/math/color.h"
#include "host/math/vec3.h"
#include "registry/types/colors_to.h"

namespace host {
class ParticleSystem;
}

// The juice that sprays from the sides a good park cut off: each cut side's emitter sits
// out from the centre by the size after the cut, and sprays as strongly as the size before
// it. The sizes carry over from one game to the next until a growth.
class JuiceCharCutAnimView : public host::Component, public ICharGraphicAdapter, public IColorNeeder {
 public:
  static constexpr int TOTAL_PS = 4;  // children: top, right, bottom, left
  static constexpr int MAX_START_CUT_COLOR = 4;
  // The effect colours of a skin that its cut juice uses, side by side.
  static constexpr std::array<int32_t, MAX_START_CUT_COLOR> CutStartColorIds{1, 2, 3, 4};
  static constexpr std::array<float, 4> ALPHA_GRADES{0.176f, 0.352f, 0.529f, 0.706f};

  // The juice takes the skin's edge colour at graded alphas, or else the skin's effect colours.
  bool SetAutomaticAlphaOfBaseColor4PSEmitter = true;
  std::array<host::Color, MAX_START_CUT_COLOR> CutStartColor{host::Color::White(), host::Color::White(),
                                                             host::Color::White(), host::Color::White()};
  float MIN_CONE_RADIUS = 0.2f, MAX_CONE_RADIUS = 1.0f;
  float MIN_MINCOUNT_BURST_EMISSION = 4, MAX_MINCOUNT_BURST_EMISSION = 6;
  float MIN_MAXCOUNT_BURST_EMISSION = 8, MAX_MAXCOUNT_BURST_EMISSION = 12;
  float MIN_START_SIZE1 = 0.02f, MAX_START_SIZE1 = 0.05f;
  float MIN_START_SIZE2 = 0.09f, MAX_START_SIZE2 = 0.2f;
  float MIN_POSITION = 0.02f, MAX_POSITION = 0.8f;
  // When set, each emitter's particles start at a speed drawn between these bounds.
  bool SetTheseVelocityValues = false;
  float MIN_START_VELOCITY = 0.1f, MAX_START_VELOCITY = 3.0f;

  void Play(CutInfo cutInfo);
  void OnCharSizeChanged(::Size size) override;
  void SetNeededColors(const IColorsTO& colors) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;

 private:
  // Colours the emitters from the skin in force: at start, whenever a skin brings its
  // colours (a skin loads after the first frame) and whenever its effect colours arrive.
  void ApplySkinColors();
  host::ParticleSystem* Emitter(int side) const;
  void Tune(int side, host::Vec3 position, float previous);
  void OnGrowing();

  float current_player_width_normalized = 0.0f;
  float current_player_height_normalized = 0.0f;
  float prec_player_width_normalized = 1.425f;
  float prec_player_height_normalized = 1.425f;
};
