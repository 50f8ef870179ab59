/*
 * Draws a rectangle as a single gradient command and maps material property names onto its two
 * colours, warning about a name it does not know.
 */
#include "host/render/gradient_quad.h"

#include <string>

#include "host/log/log.h"
#include "host/scene/scene_object.h"

namespace host {

void GradientQuad::SetColor(std::string_view property, Color color) {
  if (property == kBottomColorProperty) {
    bottom_ = color;
  } else if (property == kTopColorProperty) {
    top_ = color;
  } else {
    Log::Warning("GradientQuad has no colour property '" + std::string(property) + "'", Name());
  }
}

Color GradientQuad::GetColor(std::string_view property) const {
  if (property == kBottomColorProperty) return bottom_;
  if (property == kTopColorProperty) return top_;
  Log::Warning("GradientQuad has no colour property '" + std::string(property) + "'", Name());
  return Color::White();
}

void GradientQuad::Render(const WorldView& view, DrawList& list, RenderScratch&) const {
  const CanvasBox where = view.BoxOf(GetTransform(), {}, size_);
  // The test is on the mapped box, not on size_, so whatever leaves the box without width or
  // height, no command is added.
  if (where.box.width <= 0.0f || where.box.height <= 0.0f) return;
  GradientQuadCommand command;
  command.box = where.box;
  command.top = top_;
  command.bottom = bottom_;
  command.rotation = where.rotation;
  list.Add(command);
}

}  // namespace host
