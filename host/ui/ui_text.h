#pragma once

#include <string>
#include <utility>

#include "host/ui/ui_graphic.h"

namespace host {

// Text laid out in its rectangle: aligned in it, wrapped to its width when asked, and
// allowed to overflow it. The font size is in canvas units. Not a touch target by
// default, so labels never steal taps from the buttons under them.
class UIText : public UIGraphic {
 public:
  UIText() : UIGraphic(false) {}
  explicit UIText(std::string text) : UIGraphic(false), text_(std::move(text)) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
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

  void RenderUI(const UIView& view, DrawList& list) const override;

 private:
  std::string text_;
  float fontSize_ = 40.0f;
  TextAlign horizontal_ = TextAlign::Center;
  TextAlign vertical_ = TextAlign::Center;
  bool bold_ = false;
  bool wrap_ = true;
};

}  // namespace host
