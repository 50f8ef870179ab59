#pragma once

#include <array>

#include "host/math/color.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "registry/types/colors_to.h"

namespace host {
class ParticleSystem;
}

// The burst of squares and stars when the character grows. The squares and stars take
// the selected skin's platform colours, or the stars take the skin's own effect colours
// when told to.
class CharGrowAnimView : public host::Component, public IColorNeeder {
 public:
  static constexpr int GROW_STARS_COLOR = 2;
  static constexpr int TOTAL_STARS_PARTICLE = 4;
  static constexpr int SQUARES_PARTICLES = 2;
  static constexpr int MAX_COLOR_KEYS = 2;
  // The effect colours of a skin that its growth stars use.
  static constexpr std::array<int32_t, GROW_STARS_COLOR> GrowStarsColorIds{7, 8};
  // The squares fade in over the burst's cycle; it bursts at the cycle's start.
  static constexpr float SquaresAlphaAtStart = 0.588f;
  static constexpr float SquaresAlphaAtEnd = 0.784f;

  // Children 0 and 1 are the square emitters, 2 to 5 the star emitters.
  host::Ref<host::ParticleSystem> GrowParticle;
  bool useCustomColorsForGrowExplosionStars = false;
  std::array<host::Color, GROW_STARS_COLOR> GrowStarsColor{host::Color::White(), host::Color::White()};

  void SetNeededColors(const IColorsTO& colors) override;
  void OnCharStartGrowing();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  // Colours the emitters from the skin in force: at start, whenever a skin brings its
  // colours (a skin loads after the first frame) and whenever its effect colours arrive.
  void ApplySkinColors();
  host::ParticleSystem* Emitter(size_t child) const;
};
