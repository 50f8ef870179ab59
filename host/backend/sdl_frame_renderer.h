#pragma once

// Internal to the SDL back end: includes SDL, so only the back end's sources include it.

#include <SDL.h>

#include <vector>

#include "host/backend/draw_list.h"
#include "host/backend/letterbox.h"
#include "host/backend/sdl_text_cache.h"
#include "host/backend/sdl_texture_cache.h"
#include "host/backend/tessellator.h"

namespace host {

// Draws a draw list with an SDL renderer: triangles of consecutive commands that share a
// texture and blend mode go to the renderer in one call.
class SdlFrameRenderer {
 public:
  SdlFrameRenderer(SDL_Renderer* renderer, FontPaths fonts, size_t textCacheCapacity);

  // Renders the list to the renderer's current output without presenting it.
  void Draw(const DrawList& list);
  const Letterbox& LastLetterbox() const { return tessellator_.GetLetterbox(); }
  size_t CachedTextCount() const { return texts_.Size(); }

 private:
  void Draw(const DrawList& list, const ShapeCommand& command);
  void Draw(const DrawList& list, const TexturedQuadCommand& command);
  void Draw(const DrawList& list, const SlicedQuadCommand& command);
  void Draw(const DrawList& list, const GradientQuadCommand& command);
  void Draw(const DrawList& list, const TextCommand& command);
  void Draw(const DrawList& list, const MeshCommand& command);
  void Draw(const DrawList& list, const LineStripCommand& command);
  void Draw(const DrawList& list, const PushClipCommand& command);
  void Draw(const DrawList& list, const PopClipCommand& command);

  // Starts or continues a batch for the texture (null for none) and blend mode.
  void Use(SDL_Texture* texture, BlendMode blend);
  void Flush();
  void ApplyClip();

  SDL_Renderer* renderer_;
  SdlTextureCache textures_;
  SdlTextCache texts_;
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> indices_;
  Tessellator tessellator_;
  SDL_Texture* batchTexture_ = nullptr;
  BlendMode batchBlend_ = BlendMode::Alpha;
  // Output-pixel clips, the letterbox viewport at the bottom.
  std::vector<SDL_Rect> clips_;
};

}  // namespace host
