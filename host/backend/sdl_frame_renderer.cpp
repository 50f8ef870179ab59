#include "host/backend/sdl_frame_renderer.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Vertices go to SDL straight from the batch buffer, read with strides.
static_assert(sizeof(Color32) == sizeof(SDL_Color));
static_assert(sizeof(Vec2) == 2 * sizeof(float));

constexpr int kLargestTextPixels = 512;

SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

int ToPixel(float coordinate) {
  constexpr float kLimit = 16384.0f;
  return static_cast<int>(std::lround(Scalar::Clamp(coordinate, -kLimit, kLimit)));
}

SDL_Rect ToPixels(const Rect& rect) {
  const int x0 = ToPixel(rect.XMin());
  const int y0 = ToPixel(rect.YMin());
  const int x1 = ToPixel(rect.XMax());
  const int y1 = ToPixel(rect.YMax());
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect result{};
  if (!SDL_IntersectRect(&a, &b, &result)) return {a.x, a.y, 0, 0};
  return result;
}

float AlignOffset(TextAlign align, float space) {
  switch (align) {
    case TextAlign::Start: return 0.0f;
    case TextAlign::Center: return space * 0.5f;
    case TextAlign::End: return space;
  }
  return 0.0f;
}

bool FiniteRect(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

}  // namespace

SdlFrameRenderer::SdlFrameRenderer(SDL_Renderer* renderer, FontPaths fonts, size_t textCacheCapacity)
    : renderer_(renderer),
      textures_(renderer),
      texts_(renderer, std::move(fonts), textCacheCapacity),
      tessellator_(vertices_, indices_) {}

void SdlFrameRenderer::Draw(const DrawList& list) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  tessellator_.SetLetterbox(Letterbox::Fit(list.CanvasSize(), {static_cast<float>(width), static_cast<float>(height)}));

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The canvas is opaque whatever alpha the clear colour carries.
  const Color32 clear = Color32::FromColor(list.ClearColor());
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  const SDL_Rect viewport = ToPixels(tessellator_.GetLetterbox().viewport);
  SDL_RenderFillRect(renderer_, &viewport);

  clips_.clear();
  clips_.push_back(viewport);
  ApplyClip();
  for (const DrawCommand& command : list.Commands()) {
    std::visit([&](const auto& c) { Draw(list, c); }, command);
  }
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  texts_.EndFrame();
  SDL_RenderFlush(renderer_);
}

void SdlFrameRenderer::Use(SDL_Texture* texture, BlendMode blend) {
  if (texture != batchTexture_ || blend != batchBlend_) {
    Flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
  }
}

void SdlFrameRenderer::Flush() {
  if (!indices_.empty()) {
    if (batchTexture_ != nullptr) {
      SDL_SetTextureBlendMode(batchTexture_, ToSdl(batchBlend_));
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, ToSdl(batchBlend_));
    }
    const MeshVertex& first = vertices_.front();
    SDL_RenderGeometryRaw(renderer_, batchTexture_, &first.position.x, sizeof(MeshVertex),
                          reinterpret_cast<const SDL_Color*>(&first.color), sizeof(MeshVertex),
                          batchTexture_ != nullptr ? &first.uv.x : nullptr, sizeof(MeshVertex),
                          static_cast<int>(vertices_.size()), indices_.data(), static_cast<int>(indices_.size()),
                          sizeof(uint32_t));
  }
  vertices_.clear();
  indices_.clear();
}

void SdlFrameRenderer::ApplyClip() {
  Flush();
  SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void SdlFrameRenderer::Draw(const DrawList&, const ShapeCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  Use(nullptr, BlendMode::Alpha);
  tessellator_.Shape(command);
}

void SdlFrameRenderer::Draw(const DrawList& list, const TexturedQuadCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  const SdlTextureCache::Entry& texture = textures_.Get(list.String(command.texture));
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
  const Color corners[4] = {command.top, command.top, command.bottom, command.bottom};
  tessellator_.Quad(command.box, command.rotation, {0, 0, 1, 1}, corners);
}

void SdlFrameRenderer::Draw(const DrawList& list, const TextCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  if (!FiniteRect(command.box) || !std::isfinite(command.fontSize)) return;
  const Letterbox& letterbox = tessellator_.GetLetterbox();
  // Glyphs are rendered at the output's size, not scaled from the canvas's, to stay sharp.
  const float outputPixels = std::round(command.fontSize * letterbox.scale);
  if (!(outputPixels >= 1.0f)) return;
  SdlTextCache::Request request;
  request.text = list.String(command.text);
  request.pixelSize = static_cast<int>(std::min(outputPixels, static_cast<float>(kLargestTextPixels)));
  request.bold = command.bold;
  request.align = command.horizontal;
  if (command.wrap) {
    request.wrapWidth = std::max(static_cast<int>(std::lround(std::min(command.box.width * letterbox.scale, 16384.0f))), 1);
  }
  const SdlTextCache::Texture& text = texts_.Get(request);
  if (text.texture == nullptr) return;

  const Vec2 size{static_cast<float>(text.width) / letterbox.scale, static_cast<float>(text.height) / letterbox.scale};
  const Rect& box = command.box;
  const Rect placed{box.x + AlignOffset(command.horizontal, box.width - size.x),
                    box.y + AlignOffset(command.vertical, box.height - size.y), size.x, size.y};
  // The rotation turns around the pivot of the text's box, wherever the glyphs sit in it.
  const Vec2 pivot = box.Position() + Vec2::Scale(command.rotation.pivot, box.Size());
  const BoxRotation rotation{command.rotation.degrees,
                             {(pivot.x - placed.x) / placed.width, (pivot.y - placed.y) / placed.height}};
  Use(text.texture, BlendMode::Alpha);
  const Color tint[4] = {command.color, command.color, command.color, command.color};
  tessellator_.Quad(placed, rotation, {0, 0, 1, 1}, tint);
}

void SdlFrameRenderer::Draw(const DrawList& list, const MeshCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  SDL_Texture* texture = nullptr;
  if (!command.texture.Empty()) {
    texture = textures_.Get(list.String(command.texture)).texture;
    if (texture == nullptr) return;
  }
  Use(texture, command.blend);
  tessellator_.Mesh(list.Vertices(command.vertices), list.Indices(command.indices));
}

void SdlFrameRenderer::Draw(const DrawList& list, const LineStripCommand& command) {
  if (clips_.back().w == 0 || clips_.back().h == 0) return;
  Use(nullptr, BlendMode::Alpha);
  tessellator_.LineStrip(list.Points(command.points), command.width, command.color, command.closed);
}

void SdlFrameRenderer::Draw(const DrawList&, const PushClipCommand& command) {
  if (!FiniteRect(command.rect)) {
    clips_.push_back({clips_.back().x, clips_.back().y, 0, 0});
  } else {
    clips_.push_back(Intersect(clips_.back(), ToPixels(tessellator_.GetLetterbox().ToOutput(command.rect))));
  }
  ApplyClip();
}

void SdlFrameRenderer::Draw(const DrawList&, const PopClipCommand&) {
  if (clips_.size() <= 1) return;
  clips_.pop_back();
  ApplyClip();
}

}  // namespace host
