/*
 * Holds the authored palette colours as plain component data, one class for each group of
 * categories. A single macro declares the fields, so every category follows the same naming
 * pattern. The ColorTuningManager finds a view among its children by type and reads the fields
 * through member pointers, so renaming a field or moving it to another class means changing
 * ReadCategory as well.
 */
#pragma once

#include <vector>

#include "host/math/color.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

class ColorTuningManager;

// The authored candidates of a group of palette categories. Each category C has the
// flag use_{C}_DEF (take the single default instead of the candidates), the default
// {C}_DEF and the candidates {C}, index 0 first.
class ColorTuneBase : public host::Component {
 public:
  // Filled by the keeper's callback, so it can still be empty after OnCreate.
  host::Ref<ColorTuningManager> colorTuningManager;
  bool firstValidateSkipped = false;

 protected:
  void OnCreate() override;
};

// VEMTO_TUNE_CATEGORY(BgFade1Colors) declares use_BgFade1Colors_DEF, BgFade1Colors_DEF and
// BgFade1Colors. The default starts as opaque white and the candidates start empty, so a category
// left untouched yields no colour until the flag is set or a candidate is added. The last
// declaration has no semicolon because the use supplies it.
#define VEMTO_TUNE_CATEGORY(C)    \
  bool use_##C##_DEF = false;     \
  host::Color C##_DEF{1, 1, 1, 1}; \
  std::vector<host::Color> C

class ButtonCat1_ColorTuneView : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(FirstUpperColors);
  VEMTO_TUNE_CATEGORY(FirstBottomColors);
};

class ButtonCat2_ColorTuneView : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(SecondUpperColors);
  VEMTO_TUNE_CATEGORY(SecondBottomColors);
};

class ButtonCat3_ColorTuneView : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(ThirdUpperColors);
  VEMTO_TUNE_CATEGORY(ThirdBottomColors);
};

class CharBody_ColorTuneView : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(CharBodyColors);
  VEMTO_TUNE_CATEGORY(CharBottomColors);
};

class ColorTune_GpBg : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(BgFade1Colors);
  VEMTO_TUNE_CATEGORY(BgFade2Colors);
  VEMTO_TUNE_CATEGORY(BgFade3Colors);
};

class OtherTexts_ColorTuneView : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(GenericTextColors);
  VEMTO_TUNE_CATEGORY(ScoreTextColors);
  VEMTO_TUNE_CATEGORY(CoinsTextColors);
};

class Platforms_ColorTuneView : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(PlatformInternoColors);
  VEMTO_TUNE_CATEGORY(PlatformInternoHighlightColors);
  VEMTO_TUNE_CATEGORY(PlatformContornoColors);
};

// The offer rows' palette.
class RILS_ColorTuneView : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(RilsTextColors);
  VEMTO_TUNE_CATEGORY(RilsFasciaColors);
  // The field names here differ slightly from the enum: RilsButtonsUpColors answers for
  // ColorCategory::RilsButtonUp.
  VEMTO_TUNE_CATEGORY(RilsButtonsUpColors);
  VEMTO_TUNE_CATEGORY(RilsButtonsDownColors);
  VEMTO_TUNE_CATEGORY(RilsButtonsUpBlinkColors);
  VEMTO_TUNE_CATEGORY(RilsButtonsDownBlinkColors);
};

class SomeHeader_ColorTuneView : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(HeaderTextColors);
  VEMTO_TUNE_CATEGORY(HeaderBgColors);
};

class TitleColorTune : public ColorTuneBase {
 public:
  VEMTO_TUNE_CATEGORY(TitlePelkoColors);
  VEMTO_TUNE_CATEGORY(TitleRoadColors);
};

#undef VEMTO_TUNE_CATEGORY
