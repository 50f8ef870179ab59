/*
 * Draws a draw list through an SDL renderer. Draw fits the canvas into the output and walks the
 * commands in order; they append triangles to one shared vertex and index batch, which is sent
 * when the texture, blend mode or clip changes. With a software renderer, leading commands that
 * match the previous frame are copied back from a kept image, and shapes and gradients may be
 * shaded aside and blended once. Code that sets the renderer's clip or target itself has to put
 * back clips_.back() for the commands that follow.
 */
#include "host/backend/sdl_frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace host {

namespace {

// Vertices go to SDL straight from the batch buffer, read with strides.
static_assert(sizeof(Color32) == sizeof(SDL_Color));
static_assert(sizeof(Vec2) == 2 * sizeof(float));

// Upper bound on the glyph size asked of the text cache: a font size of 400 at scale 2 asks for
// 512, not 800.
constexpr int kLargestTextPixels = 512;

SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

int ToPixel(float coordinate) {
  constexpr float kLimit = 16384.0f;
  return static_cast<int>(std::lround(Scalar::Clamp(coordinate, -kLimit, kLimit)));
}

// Rounds the edges, not the size, so rectangles that share an edge also share it in pixels. Edges
// at 0.4 and 10.6 give x 0 and width 11.
SDL_Rect ToPixels(const Rect& rect) {
  const int x0 = ToPixel(rect.XMin());
  const int y0 = ToPixel(rect.YMin());
  const int x1 = ToPixel(rect.XMax());
  const int y1 = ToPixel(rect.YMax());
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Rectangles that do not meet give a zero size at a's corner, which the draw methods test for to
// skip their work.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect result{};
  if (!SDL_IntersectRect(&a, &b, &result)) return {a.x, a.y, 0, 0};
  return result;
}

// The space is negative when the content is larger than its box: -20 centred gives -10, so it
// sticks out equally on both sides.
float AlignOffset(TextAlign align, float space) {
  switch (align) {
    case TextAlign::Start: return 0.0f;
    case TextAlign::Center: return space * 0.5f;
    case TextAlign::End: return space;
  }
  return 0.0f;
}

// Where the renderer puts a vertex: on whole pixels, cut toward zero.
PixelPoint Pixel(Vec2 position) { return {static_cast<long>(position.x), static_cast<long>(position.y)}; }

bool FiniteRect(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

// The tessellator is handed vertices_ and indices_, so the triangles it makes land straight in the
// batch that Flush sends.
SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer, FontPaths fonts, size_t textCacheCapacity,
                                   bool plainShapes)
    : renderer_(renderer),
      textures_(renderer),
      texts_(renderer, std::move(fonts), textCacheCapacity),
      tessellator_(vertices_, indices_) {
  // Reading the output back is cheap only where the output is in memory anyway.
  SDL_RendererInfo info{};
  // A renderer whose info cannot be read counts as not software, which turns off both the kept
  // image and the shapes shaded aside.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  wholeShapes_ = software_ && !plainShapes;
  UnusedResources::Releasers().Add(Delegate<void(UnloadReport&)>::Bind<&SdlFrameRenderer::ReleaseUnused>(this));
}

// The releaser list holds a delegate bound to this object, so it must be removed here. The
// renderer is not owned, and must outlive this object because SDL frees a renderer's textures
// along with it.
SdlFrameRenderer::~SdlFrameRenderer() {
  UnusedResources::Releasers().Remove(Delegate<void(UnloadReport&)>::Bind<&SdlFrameRenderer::ReleaseUnused>(this));
  for (Picture& picture : pictures_) SDL_DestroyTexture(picture.texture);
  if (kept_ != nullptr) SDL_DestroyTexture(kept_);
  if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
}

void SdlFrameRenderer::Draw(const DrawList& list) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  tessellator_.SetLetterbox(Letterbox::Fit(list.CanvasSize(), {static_cast<float>(width), static_cast<float>(height)}));
  const SDL_Rect viewport = ToPixels(tessellator_.GetLetterbox().viewport);
  // Zero on a hardware renderer, which makes RestoreKept refuse and KeepPoint return 0, so no
  // frame is read back there.
  const size_t same = software_ ? SameLeadingCommands(list, previous_) : 0;

  size_t first = 0;
  size_t keepAt = 0;
  // The kept image covers the whole output, bars and clear colour included, so a successful
  // restore replaces the clearing as well as the first commands.
  if (RestoreKept(same, width, height)) {
    first = keptCommands_;
  } else {
    keptCommands_ = 0;  // it no longer matches the list it would be compared with
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The canvas is opaque whatever alpha the clear colour carries.
    const Color32 clear = Color32::FromColor(list.ClearColor());
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(renderer_, &viewport);
    keepAt = KeepPoint(list, same);
  }
  lastKept_ = first;

  // The bottom entry is the viewport, which keeps drawing out of the letterbox bars. Starting with
  // no other clip also fits a restored frame, since KeepPoint stops only where every pushed clip
  // has been popped.
  clips_.clear();
  clips_.push_back(viewport);
  ApplyClip();
  const auto& commands = list.Commands();
  for (size_t i = first; i < commands.size(); ++i) {
    DrawOne(list, commands[i]);
    // The copy has to be taken in mid-list, before later commands draw over the pixels. A keepAt
    // of 0 never matches, so nothing is kept.
    if (i + 1 == keepAt) Keep(keepAt, width, height);
  }
  // The last batch must go out before the clip is lifted, or it would draw unclipped, and before
  // the caches end their frame, as it may still point at one of their textures.
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
  textures_.EndFrame();
  SDL_RenderFlush(renderer_);
  // Replaced only now, because the comparison at the top of Draw needs the list of the frame
  // before.
  if (software_) previous_ = list;
  ++frame_;
}

void SdlFrameRenderer::ReleaseUnused(UnloadReport& report) { report.Add("texture", textures_.ReleaseUnused()); }

// The visit picks the Draw overload by the command's type, so a new kind of command needs an
// overload of its own.
void SdlFrameRenderer::DrawOne(const DrawList& list, const DrawCommand& command) {
  std::visit([&](const auto& c) { Draw(list, c); }, command);
}

// Finds the longest run of unchanged commands that ends with no clip pushed, as a restored frame
// starts with just the viewport clip. For shape, push, shape, pop, shape, a same of 3 gives 1 and
// a same of 4 gives 4. A surplus pop is ignored, as it is in drawing.
size_t SdlFrameRenderer::KeepPoint(const DrawList& list, size_t same) {
  size_t point = 0;
  int depth = 0;
  const auto& commands = list.Commands();
  for (size_t i = 0; i < same; ++i) {
    if (std::holds_alternative<PushClipCommand>(commands[i])) ++depth;
    if (std::holds_alternative<PopClipCommand>(commands[i]) && depth > 0) --depth;
    if (depth == 0) point = i + 1;
  }
  return point;
}

// The image may be many frames old, yet comparing with the previous frame is enough: a frame that
// fails this test sets keptCommands_ to 0. An image of 40 commands serves while at least 40 lead
// unchanged. A failed copy returns false too, and the caller then draws everything.
bool SdlFrameRenderer::RestoreKept(size_t same, int width, int height) {
  if (kept_ == nullptr || keptCommands_ == 0 || same < keptCommands_ || width != keptWidth_ || height != keptHeight_) {
    return false;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  return SDL_RenderCopy(renderer_, kept_, nullptr, nullptr) == 0;
}

void SdlFrameRenderer::Keep(size_t commands, int width, int height) {
  // Commands still waiting in the batch belong to the image, so they must reach the output before
  // it is read.
  Flush();
  // Stays 0 until both the read and the upload succeed; a failure on the way just means no image
  // to restore.
  keptCommands_ = 0;
  if (kept_ == nullptr || width != keptWidth_ || height != keptHeight_) {
    if (kept_ != nullptr) SDL_DestroyTexture(kept_);
    // The output's own format, copied without blending, gives back the very same pixels.
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (kept_ == nullptr) return;
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    keptWidth_ = width;
    keptHeight_ = height;
  }
  readBack_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const int pitch = width * static_cast<int>(sizeof(uint32_t));
  SDL_RenderSetClipRect(renderer_, nullptr);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, readBack_.data(), pitch) == 0;
  ApplyClip();
  if (read && SDL_UpdateTexture(kept_, nullptr, readBack_.data(), pitch) == 0) keptCommands_ = commands;
}

// Must come before the triangles are added: it sends those already waiting with the texture and
// blend they were made for. Consecutive quads with the same texture and blend share one batch.
void SdlFrameRenderer::Use(SDL_Texture* texture, BlendMode blend) {
  if (texture != batchTexture_ || blend != batchBlend_) {
    Flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
  }
}

// The blend mode is set here and not in Use, since it is state of the texture or the renderer that
// other drawing may change meanwhile. An empty batch is skipped because SubmitBatch reads the
// first vertex.
void SdlFrameRenderer::Flush() {
  if (!indices_.empty()) {
    if (batchTexture_ != nullptr) {
      SDL_SetTextureBlendMode(batchTexture_, ToSdl(batchBlend_));
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, ToSdl(batchBlend_));
    }
    SubmitBatch(batchTexture_);
  }
  vertices_.clear();
  indices_.clear();
}

// Needs at least one vertex, and leaves both the blend mode and the clearing of the batch to its
// callers. The stride of a whole MeshVertex lets SDL step over the other fields.
void SdlFrameRenderer::SubmitBatch(SDL_Texture* texture) {
  const MeshVertex& first = vertices_.front();
  SDL_RenderGeometryRaw(renderer_, texture, &first.position.x, sizeof(MeshVertex),
                        reinterpret_cast<const SDL_Color*>(&first.color), sizeof(MeshVertex),
                        texture != nullptr ? &first.uv.x : nullptr, sizeof(MeshVertex),
                        static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()),
                        sizeof(uint32_t));
}

// The waiting triangles were made under the old clip, which the renderer still has at this point,
// so they are sent before it changes.
void SdlFrameRenderer::ApplyClip() {
  Flush();
  SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SdlFrameRenderer::Draw(const DrawList&, const ShapeCommand& command) {
  // Nothing can show through an empty clip, so the triangles are not even made.
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  Use(nullptr, BlendMode::Alpha);
  if (!wholeShapes_) {
    tessellator_.Shape(command);
    return;
  }
  // The steps below treat the whole batch as one shape, so whatever was waiting has to leave it
  // first.
  Flush();
  tessellator_.Shape(command);
  if (Color32::FromColor(command.color).a == 255) {
    DrawBatchReplacing();
    return;
  }
  // An outline is a band of quads, whose straight runs the renderer may take for
  // rectangles and fill its own way.
  const bool filled = command.kind != ShapeKind::Ring && !(command.thickness > 0.0f);
  // When the test fails, or neither image can be used, the triangles simply stay in the batch and
  // the next Flush blends them one by one.
  if (BlendsOnceAlike(false, !filled) && !DrawBatchFromPicture(PictureCorners::Exact)) DrawBatchThroughScratch();
}

// Leaves the renderer's draw blend mode at none; Flush sets it again before each untextured batch.
void SdlFrameRenderer::DrawBatchReplacing() {
  if (!indices_.empty()) {
    // Opaque pixels blended come out as themselves, so the renderer may simply write them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SubmitBatch(nullptr);
  }
  vertices_.clear();
  indices_.clear();
}

void SdlFrameRenderer::Draw(const DrawList& list, const TexturedQuadCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  const SdlTextureCache::Entry& texture = textures_.Get(list.String(command.texture));
  // Checked before Use, so a quad without a texture adds nothing and does not break up the current
  // batch.
  if (texture.texture == nullptr) return;
  Use(texture.texture, command.blend);
  const Color tint[4] = {command.tint, command.tint, command.tint, command.tint};
  tessellator_.Quad(command.box, command.rotation, command.uv, tint);
}

void SdlFrameRenderer::Draw(const DrawList& list, const SlicedQuadCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  const SdlTextureCache::Entry& texture = textures_.Get(list.String(command.texture));
  if (texture.texture == nullptr) return;
  Use(texture.texture, BlendMode::Alpha);
  tessellator_.Sliced(command, texture.size);
}

void SdlFrameRenderer::Draw(const DrawList&, const GradientQuadCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  Use(nullptr, BlendMode::Alpha);
  const Color32 top = Color32::FromColor(command.top);
  const Color32 bottom = Color32::FromColor(command.bottom);
  // One colour all over makes it a rectangle the renderer fills its own way, quickly.
  const bool whole = wholeShapes_ && !(top == bottom);
  // The picture and scratch steps take the entire batch, so this quad must be alone in it. A quad
  // of one colour keeps sharing the batch.
  if (whole) Flush();
  const Color corners[4] = {command.top, command.top, command.bottom, command.bottom};
  tessellator_.Quad(command.box, command.rotation, {0, 0, 1, 1}, corners);
  // Counts as opaque only when both end colours are, since the alpha between them is shaded too.
  // On a false answer the quad waits in the batch for the usual blending.
  if (!whole || !BlendsOnceAlike(top.a == 255 && bottom.a == 255, false)) return;
  // Backgrounds scroll: the shaded picture is made once and moved by whole pixels.
  if (!DrawBatchFromPicture(PictureCorners::WholePixels)) DrawBatchThroughScratch();
}

bool SdlFrameRenderer::BlendsOnceAlike(bool opaque, bool mayPair) const {
  if (indices_.empty()) return false;
  // Blending once per pixel equals blending once per triangle only where each pixel is in
  // one triangle: no rectangle the renderer fills apart, and, for a translucent shape, the
  // triangles all turning one way, so that none folds over another. Opaque pixels are
  // simply replaced, whatever covers them.
  if (opaque) return true;
  if (mayPair) return false;
  int turn = 0;
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const PixelPoint a = Pixel(vertices_[indices_[i]].position);
    const PixelPoint b = Pixel(vertices_[indices_[i + 1]].position);
    const PixelPoint c = Pixel(vertices_[indices_[i + 2]].position);
    // Twice the signed area, in the whole pixels the renderer uses. Corners (0,0), (4,0), (0,4)
    // give 16; swapping the last two gives -16, the other way round.
    const long cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    const int sign = (cross > 0) - (cross < 0);
    // A triangle flattened by the cut to whole pixels has no direction, so it neither sets the
    // turn nor contradicts it.
    if (sign == 0) continue;
    if (turn != 0 && sign != turn) return false;
    turn = sign;
  }
  return true;
}

// The smallest box of whole pixels holding every corner; the added 1 takes in the last pixel.
// Corners at 2.7 and 9.2 give x 2 and width 8. The batch must not be empty, or the starting
// extremes would overflow in the subtraction; BlendsOnceAlike turns empty batches away first.
SDL_Rect SdlFrameRenderer::BatchReach() const {
  long x0 = std::numeric_limits<long>::max(), y0 = x0, x1 = std::numeric_limits<long>::min(), y1 = x1;
  for (const MeshVertex& v : vertices_) {
    const PixelPoint p = Pixel(v.position);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x + 1);
    y1 = std::max(y1, p.y + 1);
  }
  return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// Writes the batch unblended over a transparent area, so the target holds the shape's own colour
// and alpha, to be blended once when copied out. The clip is set after each change of target
// because SDL switches it along with the target. The batch is left for the caller to clear.
void SdlFrameRenderer::DrawBatchTo(SDL_Texture* target, const SDL_Rect& area) {
  SDL_SetRenderTarget(renderer_, target);
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &area);
  SubmitBatch(nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, &clips_.back());
}

// The corners are relative to the reach, so a shape that only moved can still match. They carry
// colours, so a recoloured one does not. A freed waiting entry has width 0 and matches nothing, as
// a reach is wider than that.
bool SdlFrameRenderer::Shows(const Picture& picture, const SDL_Rect& reach) const {
  return picture.width == reach.w && picture.height == reach.h && picture.corners == corners_ &&
         picture.indices == indices_;
}

// Drops the pictures unused for longest until both the count and the total pixels leave room. One
// larger than the whole budget is refused before anything is dropped, which also ensures the loop
// ends: with no pictures left, it fits.
bool SdlFrameRenderer::MakeRoomForPicture(long pixels) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const long budget = kPictureOutputs * width * height;
  if (pixels > budget) return false;
  auto held = [this] {
    long sum = 0;
    for (const Picture& picture : pictures_) sum += static_cast<long>(picture.width) * picture.height;
    return sum;
  };
  while (!pictures_.empty() && (pictures_.size() >= kPictures || held() + pixels > budget)) {
    auto oldest = std::min_element(pictures_.begin(), pictures_.end(),
                                   [](const Picture& a, const Picture& b) { return a.lastFrame < b.lastFrame; });
    SDL_DestroyTexture(oldest->texture);
    pictures_.erase(oldest);
  }
  return true;
}

// A known batch is copied from its picture, one seen before gets a picture now, and a new one is
// only noted. Each return of false comes before the vertices are moved, so the caller can still
// draw the batch through the scratch image.
bool SdlFrameRenderer::DrawBatchFromPicture(PictureCorners kind) {
  const SDL_Rect reach = BatchReach();
  if (reach.w <= 0 || reach.h <= 0 || reach.w > kLargestPicture || reach.h > kLargestPicture) return false;
  // Small shapes cost little through the scratch image, and many of them come and go
  // (particles fading): kept apart, they would push the large ones out of the waiting list.
  if (kind == PictureCorners::Exact && static_cast<long>(reach.w) * reach.h < kSmallestShapePicture) return false;
  corners_.clear();
  for (const MeshVertex& v : vertices_) {
    if (kind == PictureCorners::Exact) {
      // A float less a whole number no greater than itself, both not negative, is exact,
      // and so is where the renderer puts the corner within its pixel.
      if (!(v.position.x >= 0.0f && v.position.y >= 0.0f)) return false;
      // With the reach at 10, a corner at 12.25 is kept as 2.25, so the same shape at another
      // fraction of a pixel is another picture.
      corners_.push_back({v.position.x - static_cast<float>(reach.x), v.position.y - static_cast<float>(reach.y), v.color});
      continue;
    }
    // Whole pixels, so the renderer's rounding lands every corner where it would have.
    const PixelPoint p = Pixel(v.position);
    // With the reach at 10, corners at 12.25 and 12.75 are both kept as 2, so a scrolling
    // background goes on matching.
    corners_.push_back({static_cast<float>(p.x - reach.x), static_cast<float>(p.y - reach.y), v.color});
  }
  Picture* found = nullptr;
  for (Picture& picture : pictures_) {
    if (Shows(picture, reach)) found = &picture;
  }
  if (found == nullptr) {
    // A batch seen only once (a shape being resized or faded, say) is cheaper drawn through
    // the scratch image, which shades only what shows; a picture is made when the same one
    // comes back.
    std::vector<Picture>& waiting = unpictured_[static_cast<size_t>(kind)];
    auto seen = std::find_if(waiting.begin(), waiting.end(), [&](const Picture& p) { return Shows(p, reach); });
    if (seen == waiting.end()) {
      if (waiting.size() < kPictures) waiting.emplace_back();
      // The longest unseen entry takes the new one, in the storage it already has.
      Picture& slot = *std::min_element(waiting.begin(), waiting.end(),
                                        [](const Picture& a, const Picture& b) { return a.lastFrame < b.lastFrame; });
      slot.width = reach.w;
      slot.height = reach.h;
      slot.corners = corners_;
      slot.indices = indices_;
      // The added 1 keeps a used entry's stamp above the 0 that marks a free one, so free entries
      // are taken first.
      slot.lastFrame = frame_ + 1;
      return false;
    }
    seen->width = 0;  // taken: the entry is free again
    seen->lastFrame = 0;
    if (!MakeRoomForPicture(static_cast<long>(reach.w) * reach.h)) return false;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, reach.w, reach.h);
    if (texture == nullptr) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The corners as the picture keeps them are where the triangles go in it.
    for (size_t i = 0; i < vertices_.size(); ++i) vertices_[i].position = {corners_[i].x, corners_[i].y};
    DrawBatchTo(texture, {0, 0, reach.w, reach.h});
    // The corners and indices are copied as the key for later frames. The stamp of 0 is replaced
    // just below, before anything could choose a picture to drop.
    pictures_.push_back({reach.w, reach.h, corners_, indices_, texture, 0});
    found = &pictures_.back();
    if (std::all_of(corners_.begin(), corners_.end(), [](const Corner& c) { return c.color.a == 255; })) {
      KeepOpaquePart(*found);
    }
  }
  found->lastFrame = frame_;
  const SDL_Rect& part = found->opaque;
  // A trimmed texture holds just the opaque part, so it is placed by that part's offset: a reach
  // at x 100 with a part at x 3 shows from 103.
  const SDL_Rect shown = part.w > 0 ? SDL_Rect{reach.x + part.x, reach.y + part.y, part.w, part.h} : reach;
  SDL_Rect area{};
  if (SDL_IntersectRect(&shown, &clips_.back(), &area)) {
    // Source and destination have the same size, so nothing is scaled. If the texture starts at x
    // 100 and the clip at 120, the source starts at 20.
    const SDL_Rect source{area.x - shown.x, area.y - shown.y, area.w, area.h};
    SDL_RenderCopy(renderer_, found->texture, &source, &area);
  }
  vertices_.clear();
  indices_.clear();
  return true;
}

// Swaps the picture's texture for an unblended copy of its covered box, provided every pixel in
// that box is opaque. Each early return leaves the picture as it was, still drawn by blending.
void SdlFrameRenderer::KeepOpaquePart(Picture& picture) {
  const int width = picture.width;
  // Shares the buffer Keep reads into; both fill it afresh, so nothing in it may be relied on
  // between calls.
  std::vector<uint32_t>& pixels = readBack_;
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(picture.height));
  SDL_SetRenderTarget(renderer_, picture.texture);
  const bool read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, &clips_.back());
  if (!read) return;
  // Alpha is the top byte of an ARGB8888 pixel: 0xFF204060 shifted down by 24 gives 255.
  auto alpha = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x] >> 24; };
  int x0 = width, y0 = picture.height, x1 = -1, y1 = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (alpha(x, y) == 0) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  // No pixel was covered, so the bounds still have their starting values and there is no box to
  // cut.
  if (x1 < 0) return;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (alpha(x, y) != 255) return;  // a turned quad leaves corners of its box empty
    }
  }
  // The bounds are inclusive, hence the 1: columns 2 to 9 make a width of 8.
  const SDL_Rect part{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  // Opaque pixels blended come out as themselves; copied in the output's own format they
  // cost a quarter of that.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
  if (texture == nullptr) return;
  // The pitch is that of the whole picture, not the part, because the rows of the part lie that
  // far apart in the buffer.
  if (SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE) != 0 ||
      SDL_UpdateTexture(texture, nullptr, &pixels[static_cast<size_t>(y0) * width + x0], width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return;
  }
  // The old texture goes only once its replacement is complete.
  SDL_DestroyTexture(picture.texture);
  picture.texture = texture;
  picture.opaque = part;
}

// The scratch image has the output's size and coordinates, so the vertices are used unchanged.
// False means it could not be created and the batch is still waiting; true means the batch is
// dealt with, even if it lay wholly outside the clip.
bool SdlFrameRenderer::DrawBatchThroughScratch() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (scratch_ == nullptr || scratchWidth_ != width || scratchHeight_ != height) {
    if (scratch_ != nullptr) SDL_DestroyTexture(scratch_);
    scratch_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    scratchWidth_ = width;
    scratchHeight_ = height;
    if (scratch_ == nullptr) return false;
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  }
  // Every pixel the triangles can reach, within the clip: the rest of the scratch image
  // is neither cleared nor copied.
  const SDL_Rect reach = BatchReach();
  SDL_Rect area{};
  if (SDL_IntersectRect(&reach, &clips_.back(), &area)) {
    DrawBatchTo(scratch_, area);
    SDL_RenderCopy(renderer_, scratch_, &area, &area);
  }
  vertices_.clear();
  indices_.clear();
  return true;
}

// Gets the text's texture and its place on the canvas. Drawing and PlaceText both come through
// here, so they agree. On nullptr there is nothing to draw and placed is not set.
const SdlTextCache::Texture* SdlFrameRenderer::LayOut(const DrawList& list, const TextCommand& command, Rect& placed) {
  if (!FiniteRect(command.box) || !std::isfinite(command.fontSize)) return nullptr;
  const Letterbox& letterbox = tessellator_.GetLetterbox();
  // Glyphs are rendered at the output's size, not scaled from the canvas's, to stay sharp.
  const float outputPixels = std::round(command.fontSize * letterbox.scale);
  // Sizes that round to 0, such as 0.4 of a pixel, draw nothing; written this way round, the test
  // rejects NaN as well.
  if (!(outputPixels >= 1.0f)) return nullptr;
  const auto pixels = [&letterbox](float canvas) {
    return static_cast<int>(std::lround(std::clamp(canvas * letterbox.scale, 0.0f, 16384.0f)));
  };
  SdlTextCache::Request request;
  request.text = list.String(command.text);
  request.pixelSize = static_cast<int>(std::min(outputPixels, static_cast<float>(kLargestTextPixels)));
  // A minimum that is not finite falls back to the requested size itself.
  request.minPixelSize = std::isfinite(command.minFontSize) ? pixels(command.minFontSize) : request.pixelSize;
  request.bold = command.bold;
  request.align = command.horizontal;
  request.wrap = command.wrap;
  request.inlinePicture = !command.inlinePicture.Empty();
  if (command.fit) {
    // At least one pixel, so a tiny or negative box still passes a positive size to the cache.
    request.boxWidth = std::max(pixels(command.box.width), 1);
    request.boxHeight = std::max(pixels(command.box.height), 1);
  }
  const SdlTextCache::Texture& text = texts_.Get(request);
  if (text.texture == nullptr) return nullptr;

  // Back from output pixels to canvas units: a texture 90 pixels wide at scale 1.5 takes up 60.
  const Vec2 size{static_cast<float>(text.width) / letterbox.scale, static_cast<float>(text.height) / letterbox.scale};
  const Rect& box = command.box;
  placed = {box.x + AlignOffset(command.horizontal, box.width - size.x),
            box.y + AlignOffset(command.vertical, box.height - size.y), size.x, size.y};
  return &text;
}

// The scale is that of the latest Draw, as only Draw sets the letterbox.
std::optional<Rect> SdlFrameRenderer::PlaceText(const DrawList& list, const TextCommand& command) {
  Rect placed;
  if (LayOut(list, command, placed) == nullptr) return std::nullopt;
  return placed;
}

void SdlFrameRenderer::Draw(const DrawList& list, const TextCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  Rect placed;
  const SdlTextCache::Texture* text = LayOut(list, command, placed);
  if (text == nullptr) return;
  const Rect& box = command.box;
  // The rotation turns around the pivot of the text's box, wherever the glyphs sit in it.
  const Vec2 pivot = box.Position() + Vec2::Scale(command.rotation.pivot, box.Size());
  // The pivot is given as a fraction of the placed text and may lie outside 0 to 1. In a box 200
  // wide with the pivot at its middle, text 50 wide placed at the left edge gets 100 / 50 = 2.
  const BoxRotation rotation{command.rotation.degrees,
                             {(pivot.x - placed.x) / placed.width, (pivot.y - placed.y) / placed.height}};
  Use(text->texture, BlendMode::Alpha);
  const Color tint[4] = {command.color, command.color, command.color, command.color};
  tessellator_.Quad(placed, rotation, {0, 0, 1, 1}, tint);
  // The text is already in the batch here, so it is drawn even when the picture for its slot has
  // no texture.
  if (text->slot.w <= 0 || command.inlinePicture.Empty()) return;
  SDL_Texture* picture = textures_.Get(list.String(command.inlinePicture)).texture;
  if (picture == nullptr) return;
  const float scale = tessellator_.GetLetterbox().scale;
  // The slot is in pixels of the text's texture, so it is divided by the scale before being added
  // to the canvas position.
  const Rect slot{placed.x + static_cast<float>(text->slot.x) / scale, placed.y + static_cast<float>(text->slot.y) / scale,
                  static_cast<float>(text->slot.w) / scale, static_cast<float>(text->slot.h) / scale};
  Use(picture, BlendMode::Alpha);
  tessellator_.Quad(slot, {}, {0, 0, 1, 1}, tint);
}

void SdlFrameRenderer::Draw(const DrawList& list, const MeshCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  SDL_Texture* texture = nullptr;
  if (!command.texture.Empty()) {
    texture = textures_.Get(list.String(command.texture)).texture;
    // A mesh that names a texture it cannot get is left out, not drawn in plain colours; only an
    // empty name means untextured.
    if (texture == nullptr) return;
  }
  Use(texture, command.blend);
  tessellator_.Mesh(list.Vertices(command.vertices), list.Indices(command.indices));
}

void SdlFrameRenderer::Draw(const DrawList& list, const LineStripCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  // Lines stay in the ordinary batch under the software renderer too, and do not go through the
  // picture or scratch images.
  Use(nullptr, BlendMode::Alpha);
  tessellator_.LineStrip(list.Points(command.points), command.width, command.color, command.closed);
}

// Clips nest by intersection, so an inner one never shows more than the one around it. A rectangle
// that is not finite hides everything, but is still pushed so that its pop removes the right
// entry.
void SdlFrameRenderer::Draw(const DrawList&, const PushClipCommand& command) {
  if (!FiniteRect(command.rect)) {
    clips_.push_back({clips_.back().x, clips_.back().y, 0, 0});
  } else {
    clips_.push_back(Intersect(clips_.back(), ToPixels(tessellator_.GetLetterbox().ToOutput(command.rect))));
  }
  ApplyClip();
}

void SdlFrameRenderer::Draw(const DrawList&, const PopClipCommand&) {
  // The viewport at the bottom stays, so a surplus pop changes nothing and clips_.back() remains
  // valid.
  if (clips_.size() <= 1) return;
  clips_.pop_back();
  ApplyClip();
}

}  // namespace host
