#pragma once

// Internal to the SDL back end: includes SDL, so only the back end's sources include it.

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "host/backend/draw_list.h"
#include "host/backend/letterbox.h"
#include "host/backend/sdl_text_cache.h"
#include "host/backend/sdl_texture_cache.h"
#include "host/backend/tessellator.h"
#include "host/resources/unused_resources.h"

namespace host {

struct PixelPoint {
  long x = 0;
  long y = 0;
};

// Draws a draw list with an SDL renderer: triangles of consecutive commands that share a
// texture and blend mode go to the renderer in one call.
//
// A software renderer blends each untextured triangle on its own, through a temporary
// image the size of the triangle's bounding box, which makes a curved shape of many thin
// triangles cost far more than its area. Such shapes are rasterised there without blending
// into a scratch image, which is then blended onto the output once: the same pixels
// wherever no two of the shape's triangles overlap, and that is checked first. Opaque ones
// are written straight onto the output, unblended.
//
// On a software renderer it also keeps the picture of a frame's unchanged beginning (the
// background layers, mostly): when the next list starts with the same commands, that
// picture is copied back instead of drawn again.
class SdlFrameRenderer {
 public:
  SdlFrameRenderer(SDL_Renderer* renderer, FontPaths fonts, size_t textCacheCapacity, bool plainShapes = false);
  ~SdlFrameRenderer();
  SdlFrameRenderer(const SdlFrameRenderer&) = delete;
  SdlFrameRenderer& operator=(const SdlFrameRenderer&) = delete;

  // Renders the list to the renderer's current output without presenting it.
  void Draw(const DrawList& list);
  const Letterbox& LastLetterbox() const { return tessellator_.GetLetterbox(); }
  size_t CachedTextCount() const { return texts_.Size(); }
  // Where the text's glyphs land on the canvas as drawn on the last frame's letterbox:
  // fitted to its box, placed in it by its alignment; none when nothing would be drawn.
  std::optional<Rect> PlaceText(const DrawList& list, const TextCommand& command);
  // How many leading commands of the last frame came from the kept picture (0: none).
  size_t LastKeptCommands() const { return lastKept_; }

 private:
  // The unused-resources request: textures the last frame did not use.
  void ReleaseUnused(UnloadReport& report);

  void Draw(const DrawList& list, const ShapeCommand& command);
  void Draw(const DrawList& list, const TexturedQuadCommand& command);
  void Draw(const DrawList& list, const SlicedQuadCommand& command);
  void Draw(const DrawList& list, const GradientQuadCommand& command);
  void Draw(const DrawList& list, const TextCommand& command);
  // The fitted text's texture (null when nothing is drawn) and where it lands.
  const SdlTextCache::Texture* LayOut(const DrawList& list, const TextCommand& command, Rect& placed);
  void Draw(const DrawList& list, const MeshCommand& command);
  void Draw(const DrawList& list, const LineStripCommand& command);
  void Draw(const DrawList& list, const PushClipCommand& command);
  void Draw(const DrawList& list, const PopClipCommand& command);

  // Starts or continues a batch for the texture (null for none) and blend mode.
  void Use(SDL_Texture* texture, BlendMode blend);
  void Flush();
  // Hands the batch's triangles to the renderer, with the texture (null for none).
  void SubmitBatch(SDL_Texture* texture);
  void ApplyClip();
  void DrawOne(const DrawList& list, const DrawCommand& command);
  // Where the kept picture may end within the first `same` commands: after the last of
  // them that leaves no clip pushed (0 when none does).
  static size_t KeepPoint(const DrawList& list, size_t same);
  bool RestoreKept(size_t same, int width, int height);
  void Keep(size_t commands, int width, int height);
  // The batch holds one shape's triangles alone. Whether rasterising them without
  // blending and blending the result once gives the pixels blending each triangle gives.
  bool BlendsOnceAlike(bool opaque, bool mayPair) const;
  // The pixels the batch's triangles may cover, as the renderer places their corners.
  SDL_Rect BatchReach() const;
  // How a picture keeps the corners it was drawn from. Shaded quads are found again by the
  // pixels their corners fall in, and drawn from those; shapes by exactly where their
  // corners are, which a move by whole pixels keeps.
  enum class PictureCorners : uint8_t { WholePixels, Exact };
  // Rasterises the batch without blending into `area` of a target, cleared first.
  void DrawBatchTo(SDL_Texture* target, const SDL_Rect& area);
  // Draws the batch, one opaque shape, without blending, and empties it.
  void DrawBatchReplacing();
  // Blends the batch onto the output once, through the scratch image or from a picture of
  // the same triangles made before, and empties it; false when it could not.
  bool DrawBatchThroughScratch();
  bool DrawBatchFromPicture(PictureCorners kind);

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

  struct Corner {
    float x;  // pixels from the picture's top-left corner
    float y;
    Color32 color;
    friend bool operator==(const Corner&, const Corner&) = default;
  };
  // Batches drawn once, each with the corners and triangles it was drawn from.
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Corner> corners;
    std::vector<uint32_t> indices;
    SDL_Texture* texture = nullptr;
    uint64_t lastFrame = 0;
    // Where the picture has pixels, when every one of them is opaque: the texture then holds
    // only this part, in the output's format, and is copied without blending. Empty when
    // the picture is blended.
    SDL_Rect opaque{};
  };
  // Whether the picture was drawn from the batch (whose corners are in corners_).
  bool Shows(const Picture& picture, const SDL_Rect& reach) const;
  // Makes room for a picture of this many pixels; false when it would take too many.
  bool MakeRoomForPicture(long pixels);
  // Swaps the picture's texture for its opaque part when it has one.
  void KeepOpaquePart(Picture& picture);
  static constexpr size_t kPictures = 32;
  static constexpr int kLargestPicture = 4096;
  // Pictures together hold at most this many outputs' worth of pixels.
  static constexpr long kPictureOutputs = 8;
  std::vector<Picture> pictures_;
  // Shapes from this many pixels up are kept as pictures.
  static constexpr long kSmallestShapePicture = 64 * 64;
  // Batches met once, without a texture yet, apart for each way of keeping corners: shaded
  // backgrounds that change colour every frame must not push shapes out, nor shapes them.
  std::array<std::vector<Picture>, 2> unpictured_;
  std::vector<Corner> corners_;  // the batch's, to look a picture up by
  uint64_t frame_ = 0;

  bool software_ = false;
  bool wholeShapes_ = false;  // shapes go through the scratch image
  SDL_Texture* scratch_ = nullptr;  // output-sized, for shapes rasterised without blending
  int scratchWidth_ = 0;
  int scratchHeight_ = 0;
  DrawList previous_;  // the last list drawn, to find what the next one shares with it
  SDL_Texture* kept_ = nullptr;  // the output after the first keptCommands_ of previous_
  size_t keptCommands_ = 0;
  int keptWidth_ = 0;
  int keptHeight_ = 0;
  std::vector<uint32_t> readBack_;  // pixels read back from the output or a picture, reused
  size_t lastKept_ = 0;
};

}  // namespace host
