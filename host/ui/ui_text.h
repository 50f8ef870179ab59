#pragma once

#include <string>
#include <utility>

#include "host/ui/ui_graphic.h"

namespace host {

// Text laid out in its rectangle: aligned in it and wrapped to its width between words
// when asked. A text that does not fit its rectangle at its font size is drawn smaller
// until it does, but never below its smallest size, where it may overflow. The font size
// is in canvas units. Not a touch target by
// default, so labels never steal taps from the buttons under them.
class UIText : public UIGraphic {
 public:
  UIText() : UIGraphic(false) {}
  explicit UIText(std::string text) : UIGraphic(false), text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  // The floor of the shrinking; by default a share of the font size.
  float MinFontSize() const { return minFontSize_ > 0.0f ? minFontSize_ : fontSize_ * kDefaultShrinkFloor; }
  void SetMinFontSize(float size) { minFontSize_ = size; }
  TextAlign HorizontalAlignment() const { return horizontal_; }
  TextAlign VerticalAlignment() const { return vertical_; }
  void SetAlignment(TextAlign horizontal, TextAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
  }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  // The picture (a texture name) that a "<sprite=0>" tag in the text stands for, drawn
  // where the tag is; without one the tag is left out.
  const std::string& InlinePicture() const { return inlinePicture_; }
  void SetInlinePicture(std::string texture) { inlinePicture_ = std::move(texture); }

  void RenderUI(const UIView& view, DrawList& list) const override;

 private:
  std::string text_;
  static constexpr float kDefaultShrinkFloor = 0.5f;
  float fontSize_ = 40.0f;
  float minFontSize_ = 0.0f;  // 0: the default share
  TextAlign horizontal_ = TextAlign::Center;
  TextAlign vertical_ = TextAlign::Center;
  bool bold_ = false;
  bool wrap_ = true;
  std::string inlinePicture_;
};

}  // namespace host
