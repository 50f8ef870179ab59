#pragma once

#include <vector>

#include "characters/skins/skin_world_color.h"
#include "host/scene/component.h"
#include "registry/types/colors_to.h"

// The world colours a skin brings: three platform colours and the background list.
class CharSkinWorldColors : public host::Component, public ICharSkinWorldColors {
 public:
  host::Color GetColor(SkinWorldColor kind) const override;
  const std::vector<host::Color>& GetBgColors() const override { return background; }

  host::Color platformEdge = host::Color::White();
  host::Color platformBody = host::Color::White();
  host::Color platformBottom = host::Color::White();
  std::vector<host::Color> background;

};

// The colours of a skin's gameplay effects, handed to every colour needer below it when
// it is created: 0 tail, 1 to 4 cut, 5 and 6 cut shards min and max, 7 and 8 grow stars
// additive and alpha-blended.
class CharSkinEffectColors : public host::Component {
 public:
  ColorsTO GetColors() const;

  host::Color TailStartColor = host::Color::White();
  host::Color CutStartColor1 = host::Color::White();
  host::Color CutStartColor2 = host::Color::White();
  host::Color CutStartColor3 = host::Color::White();
  host::Color CutStartColor4 = host::Color::White();
  host::Color CutShardsMinStartColor = host::Color::White();
  host::Color CutShardsMaxStartColor = host::Color::White();
  host::Color GrowStarsAdditiveColor = host::Color::White();
  host::Color GrowStarsAlphaBlendedColor = host::Color::White();

 protected:
  void OnStart() override;
};

// Colours shared by the particle setters below it.
class CharPalette : public host::Component {
 public:
  std::vector<host::Color> Colors;
};

// Gives the particle system of its object one palette colour.
class CharPaletteParticleSetter : public host::Component {
 public:
  int PaletteColorIndex = 0;

 protected:
  void OnStart() override;
};

// Gives the particle system of its object a colour drawn between two palette colours.
class CharPaletteRandomBetweenTwoColorParticleSetter : public host::Component {
 public:
  int FirstPaletteColorIndex = 0;
  int SecondPaletteColorIndex = 0;

 protected:
  void OnStart() override;
};
