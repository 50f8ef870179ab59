#include "host/render/text_renderer.h"

#include <cmath>

#include "host/backend/text_metrics.h"
#include "host/scene/transform.h"

namespace host {

float TextRenderer::RenderedWidth() const {
  // A line is Size() world units high and is drawn with a font of that height.
  const Vec3 scale = GetTransform().LossyScale();
  return TextMetrics::Width(text_, size_, bold_) * std::abs(scale.x);
}

void TextRenderer::Render(const WorldView& view, DrawList& list, RenderScratch&) const {
  if (text_.empty() || color_.a <= 0.0f) return;
  const CanvasBox line = view.BoxOf(GetTransform(), {}, {size_, size_});
  if (line.box.height <= 0.0f) return;
  TextCommand command;
  // An empty box at the anchor: the alignment then places the text around that point.
  command.box = Rect::FromCenter(line.box.Center(), {});
  command.fontSize = line.box.height;
  command.color = color_;
  command.horizontal = horizontal_;
  command.vertical = vertical_;
  command.bold = bold_;
  command.rotation = line.rotation;
  list.AddText(text_, command);
}

}  // namespace host
