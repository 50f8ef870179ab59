#pragma once

#include <optional>

#include "host/backend/draw_list.h"
#include "host/render/sprite.h"
#include "host/render/world_view.h"

namespace host {

struct SpriteDrawing {
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // Sliced drawing stretches the centre and edges and keeps the border; plain drawing
  // scales the whole picture.
  bool sliced = false;
  std::optional<Edges> border;  // replaces the sprite's border when set
};

// Adds a sprite stretched over a canvas box, in the form its kind needs: a shape, a
// textured quad or a nine-patch. `spritePixels` is the size in sprite pixels the box
// stands for, which scales corner radii, ring widths and borders. Shared by the world
// renderers, the particles and the UI images.
void AddSprite(DrawList& list, const Sprite& sprite, const CanvasBox& where, Vec2 spritePixels,
               const SpriteDrawing& drawing);

}  // namespace host
