#pragma once

#include <string>
#include <vector>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/ui_text.h"

// Labels side by side read as one set: each would shrink on its own to fit its button,
// leaving a long word at half size beside a full-size neighbour ("Classement" beside
// "Rejouer"). This draws every caption of the buttons below its object at one size: the
// size of the one in sight that has to shrink most, never above a caption's size as
// built and never below a legible floor. A caption that would need less than that size
// on one line takes two, broken between words; only a word too long for its button even
// then is drawn smaller, on its own, and never its neighbours with it. The captions are
// found when it starts; they are measured again whenever a text changes (a new
// language) or one comes into or goes out of sight (a row shown).
class SharedLabelSize : public host::Component {
 public:
  // How much of its box a caption may fill, for the font's hinting to stay inside.
  static constexpr float kFill = 0.96f;
  // A line's height for a font of size 1 (the font's line skip, with some room).
  static constexpr float kLineHeight = 1.2f;
  // The smallest shared size, in canvas units: glyphs some 16 pixels tall in a window
  // 540 pixels wide.
  static constexpr float kLegibleFloor = 40.0f;

  // The size the caption would be drawn at on its own, fitted to its box on one line per
  // line of its text.
  static float FittedSize(const host::UIText& caption, float builtSize);
  // The size it is drawn at in a set that shares `shared`: that size when it fits on one
  // line or, broken at a space, on two; else the larger of its own fits, never above
  // `shared`.
  static float SizeInSet(const host::UIText& caption, float builtSize, float shared);

 protected:
  void OnStart() override;
  void OnLateUpdate() override;

 private:
  struct Caption {
    host::Ref<host::UIText> text;
    float builtSize = 0.0f;
    std::string measured;  // the text the size was worked out for
    bool counted = false;  // whether it was in sight then
  };
  void Fit();

  std::vector<Caption> captions_;
};
