/*
 * Turns a text into one draw command, with its rectangle and both font sizes converted to
 * draw-list pixels.
 */
#include "host/ui/ui_text.h"

#include "host/ui/rect_transform.h"
#include "host/ui/ui_view.h"

namespace host {

void UIText::RenderUI(const UIView& view, DrawList& list) const {
  const RectTransform* rect = Rect();
  if (rect == nullptr || text_.empty() || GetColor().a <= 0.0f) return;
  const CanvasBox where = view.BoxOf(*rect);
  TextCommand command;
  command.box = where.box;
  // A rectangle 50 units high that lands 100 pixels high gives 2, so font size 40 goes out as 80
  // and its default floor of 20 as 40.
  const float scale = view.PixelScaleOf(*rect, where);
  command.fontSize = fontSize_ * scale;
  command.fit = true;
  command.minFontSize = MinFontSize() * scale;
  command.color = GetColor();
  command.horizontal = horizontal_;
  command.vertical = vertical_;
  command.bold = bold_;
  command.wrap = wrap_;
  command.rotation = where.rotation;
  if (command.fontSize <= 0.0f) return;
  if (!inlinePicture_.empty()) command.inlinePicture = list.AddString(inlinePicture_);
  list.AddText(text_, command);
}

}  // namespace host
