#pragma once

#include "gameplay/character/sizer_view.h"
#include "registry/types/char_event.h"
#include "host/math/color.h"
#include "registry/types/colors_to.h"
#include "navigation/transit.h"

// The tail's particle emitter, re-tuned from the character's width and streaming while
// the play screen is in front.
class CharTailAnimAdapterView : public host::Component, public ICharGraphicAdapter, public IColorNeeder {
 public:
  // The effect colour of a skin that its tail uses.
  static constexpr int32_t TailStartColorId = 0;
  // The tail takes the skin's body colour, faint, or else the skin's tail colour.
  bool useCustomColorsForTail = false;
  host::Color TailStartColor = host::Color::White();
  float MIN_CONE_ANGLE = 1, MAX_CONE_ANGLE = 15;
  float MIN_CONE_RADIUS = 0.01f, MAX_CONE_RADIUS = 0.4f;
  float MIN_EMISSION = 25, MAX_EMISSION = 150;
  float MIN_START_SIZE1 = 0.15f, MAX_START_SIZE1 = 0.3f;
  float MIN_START_SIZE2 = 0.3f, MAX_START_SIZE2 = 0.6f;
  float MIN_START_LIFETIME1 = 0.15f, MAX_START_LIFETIME1 = 0.3f;
  float MIN_START_LIFETIME2 = 0.3f, MAX_START_LIFETIME2 = 0.5f;

  void OnCharSizeChanged(::Size size) override;
  void SetNeededColors(const IColorsTO& colors) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Colours the tail from the skin in force: at start, whenever a skin brings its colours
  // (a skin loads after the first frame) and whenever its effect colours arrive.
  void ApplySkinColors();
  void OnTransit(Transit transit);
};

// The trail behind the character: its width and time follow the drawn height; it runs
// from a game's start to its loss.
class CharTailAnimView : public host::Component {
 public:
  static constexpr float TailMinScale = 0.2f, TailMaxScale = 1.5f;
  static constexpr float TailMinTime = 0.1f, TailMaxTime = 0.3f;
  static constexpr int TrailSortingOrder = 49;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnCharEvent(CharEvent charEvent);
};
