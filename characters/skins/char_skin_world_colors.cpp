/*
 * Serves a skin's colours to the world and pushes others into its effects. World colours are
 * pulled through GetColor when a reader wants them, while effect and palette colours are pushed
 * once, in OnStart, to components below the skin. The palette setters look upwards for the nearest
 * CharPalette and then colour the particle system on their own object.
 */
#include "characters/skins/char_skin_world_colors.h"

#include "foundation/random/random_util.h"
#include "host/log/log.h"
#include "host/render/particle_system.h"
#include "host/scene/scene_object.h"

namespace {

constexpr const char* kInvalidPalette = "Invalid palette color settings";

// False without a palette as well as for a bad index; three colours accept 0 to 2.
bool InPalette(const CharPalette* palette, int index) {
  return palette != nullptr && index >= 0 && index < static_cast<int>(palette->Colors.size());
}

}  // namespace

// Read from the fields each time, so colours authored after the component was added count.
host::Color CharSkinWorldColors::GetColor(SkinWorldColor kind) const {
  switch (kind) {
    case SkinWorldColor::PlatformEdge:
      return platformEdge;
    case SkinWorldColor::PlatformBody:
      return platformBody;
    case SkinWorldColor::PlatformBottom:
      return platformBottom;
  }
  // Reached only by a value outside the enum, which takes the body colour.
  return platformBody;
}

ColorsTO CharSkinEffectColors::GetColors() const {
  ColorsTO colors;
  int32_t id = 0;
  // The position in this list is the id the needers look up, so reordering or inserting a colour
  // shifts the ids after it.
  for (const host::Color& color : {TailStartColor, CutStartColor1, CutStartColor2, CutStartColor3, CutStartColor4,
                                   CutShardsMinStartColor, CutShardsMaxStartColor, GrowStarsAdditiveColor,
                                   GrowStarsAlphaBlendedColor}) {
    colors.Add(color, id++);
  }
  return colors;
}

// At start rather than creation: an authored skin sets its colours after adding the
// component, and the needers below it must exist by then.
void CharSkinEffectColors::OnStart() {
  std::vector<IColorNeeder*> needers;
  Object().GetComponentsInChildren(needers, /*includeInactive=*/true);
  if (needers.empty()) return;
  const ColorsTO colors = GetColors();
  for (IColorNeeder* needer : needers) needer->SetNeededColors(colors);
}

void CharPaletteParticleSetter::OnStart() {
  const auto* palette = Object().GetComponentInParent<CharPalette>();
  auto* particle = Object().GetComponent<host::ParticleSystem>();
  // On a bad index the particle system keeps the colour it already had.
  if (!InPalette(palette, PaletteColorIndex)) {
    host::Log::Error(kInvalidPalette);
    return;
  }
  if (particle != nullptr) particle->SetStartColor(palette->Colors[static_cast<size_t>(PaletteColorIndex)]);
}

void CharPaletteRandomBetweenTwoColorParticleSetter::OnStart() {
  const auto* palette = Object().GetComponentInParent<CharPalette>();
  auto* particle = Object().GetComponent<host::ParticleSystem>();
  if (!InPalette(palette, FirstPaletteColorIndex) || !InPalette(palette, SecondPaletteColorIndex)) {
    host::Log::Error(kInvalidPalette);
    return;
  }
  const host::Color first = palette->Colors[static_cast<size_t>(FirstPaletteColorIndex)];
  const host::Color second = palette->Colors[static_cast<size_t>(SecondPaletteColorIndex)];
  // One draw at start fixes the colour: a factor of 0.25 gives three quarters of the first colour
  // and one quarter of the second.
  const float factor = Morvane::Library::Random::RandomUtil::Random_01();
  if (particle != nullptr) particle->SetStartColor(host::Color::LerpUnclamped(first, second, factor));
}
