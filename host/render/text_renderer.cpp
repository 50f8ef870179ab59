#include "host/render/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "host/backend/text_metrics.h"
#include "host/scene/transform.h"

namespace host {

float TextRenderer::RenderedWidth() const {
  // A line is Size() world units high and is drawn with a font of that height.
  const Vec3 scale = GetTransform().LossyScale();
  const float width = TextMetrics::Width(text_, size_, bold_);
  return (maxWidth_ > 0.0f ? std::min(width, maxWidth_) : width) * std::abs(scale.x);
}

namespace {
// A line's height for a font of size 1, with room to spare: a bounded text never shrinks
// for its height.
constexpr float kLineRoom = 1.5f;
}  // namespace

void TextRenderer::Render(const WorldView& view, DrawList& list, RenderScratch&) const {
  if (text_.empty() || color_.a <= 0.0f) return;
  const bool bounded = maxWidth_ > 0.0f;
  const CanvasBox line = view.BoxOf(GetTransform(), {}, {bounded ? maxWidth_ : size_, size_});
  if (line.box.height <= 0.0f) return;
  TextCommand command;
  // An empty box at the anchor: the alignment then places the text around that point. A
  // bounded text's box has its width and room for all its lines at full size, laid so
  // that the alignment keeps the same anchor.
  const Vec2 anchor = line.box.Center();
  const float lines = static_cast<float>(std::count(text_.begin(), text_.end(), '\n') + 1);
  const Vec2 size = bounded ? Vec2{line.box.width, lines * line.box.height * kLineRoom} : Vec2{};
  const auto start = [](TextAlign align, float at, float extent) {
    return align == TextAlign::Start ? at : align == TextAlign::End ? at - extent : at - extent / 2;
  };
  command.box = Rect{start(horizontal_, anchor.x, size.x), start(vertical_, anchor.y, size.y), size.x, size.y};
  command.fontSize = line.box.height;
  command.fit = bounded;
  if (bounded) command.minFontSize = line.box.height / 2;
  command.color = color_;
  command.horizontal = horizontal_;
  command.vertical = vertical_;
  command.bold = bold_;
  command.rotation = line.rotation;
  list.AddText(text_, command);
}

}  // namespace host
