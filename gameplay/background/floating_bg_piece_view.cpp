/*
 * Moves and recolours one gradient piece through its transform and the gradient quad on it or
 * below it. The quad is looked up afresh on each call and not cached, so a missing quad is
 * tolerated: colour writes do nothing, and reads give a zero half height or a default colour.
 */
#include "gameplay/background/floating_bg_piece_view.h"

#include "host/render/gradient_quad.h"
#include "host/scene/scene_object.h"

namespace {
host::GradientQuad* QuadOf(const host::Component& piece) { return piece.GetComponentInChildren<host::GradientQuad>(); }
}  // namespace

float FloatingBGPieceView::Y() const { return GetTransform().Position().y; }

// Works on the world position and keeps x and z, whereas SetInitialPosition restores a local one.
void FloatingBGPieceView::SetY(float y) {
  const host::Vec3 p = GetTransform().Position();
  GetTransform().SetPosition(host::Vec3(p.x, y, p.z));
}

// A quad 10 units high gives 5.
float FloatingBGPieceView::HalfHeight() const {
  const host::GradientQuad* quad = QuadOf(*this);
  return quad != nullptr ? quad->Size().y / 2.0f : 0.0f;
}

void FloatingBGPieceView::SetTopColor(host::Color color) {
  if (host::GradientQuad* quad = QuadOf(*this)) quad->SetColor(MATERIAL_TOP_COLOR, color);
}

void FloatingBGPieceView::SetBottomColor(host::Color color) {
  if (host::GradientQuad* quad = QuadOf(*this)) quad->SetColor(MATERIAL_BOTTOM_COLOR, color);
}

void FloatingBGPieceView::SetColors(host::Color bottom, host::Color top) {
  SetBottomColor(bottom);
  SetTopColor(top);
}

host::Color FloatingBGPieceView::TopColor() const {
  const host::GradientQuad* quad = QuadOf(*this);
  return quad != nullptr ? quad->GetColor(MATERIAL_TOP_COLOR) : host::Color();
}

host::Color FloatingBGPieceView::BottomColor() const {
  const host::GradientQuad* quad = QuadOf(*this);
  return quad != nullptr ? quad->GetColor(MATERIAL_BOTTOM_COLOR) : host::Color();
}
