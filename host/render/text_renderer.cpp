#include "host/render/text_renderer.h"

#include "host/scene/transform.h"

namespace host {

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
