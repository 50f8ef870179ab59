#include "host/backend/sdl_text_cache.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "host/log/log.h"

namespace host {

namespace {

// Point sizes at the library's default 72 dpi are pixel sizes.
constexpr int kOpeningSize = 32;
// Slots made beyond the bound, and the key length each slot holds without growing.
constexpr size_t kSpareSlots = 16;
constexpr size_t kKeyRoom = 64;

constexpr std::string_view kSpriteTag = "<sprite=0>";
// The inline picture's room: an em space, which no line breaks at.
constexpr std::string_view kPictureRoom = "\xE2\x80\x83";

// Replaces the first "<sprite=0>" tag of the text by the room for its picture, or takes
// it out.
void PlaceSpriteTag(std::string& text, bool room) {
  const size_t tag = text.find(kSpriteTag);
  if (tag != std::string::npos) text.replace(tag, kSpriteTag.size(), room ? kPictureRoom : std::string_view{});
}

template <typename T>
void AppendBytes(std::string& key, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, FontPaths fonts, size_t capacity)
    : renderer_(renderer),
      fonts_(std::move(fonts)),
      capacity_(capacity),
      // A frame may draw a few texts beyond the bound before its end trims them.
      keys_(capacity + kSpareSlots, kKeyRoom),
      entries_(keys_.SlotCount()) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::Error(std::string("Text rendering unavailable: ") + TTF_GetError(), "SdlBackend");
  key_.reserve(kKeyRoom);
  text_.reserve(kKeyRoom);
}

SdlTextCache::~SdlTextCache() {
  for (Entry& entry : entries_) {
    if (entry.texture.texture != nullptr) SDL_DestroyTexture(entry.texture.texture);
  }
  if (bold_ != nullptr && bold_ != regular_) TTF_CloseFont(bold_);
  if (regular_ != nullptr) TTF_CloseFont(regular_);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextCache::Font(bool bold) {
  if (!ttfReady_) return nullptr;
  if (!regularTried_) {
    regularTried_ = true;
    regular_ = TTF_OpenFont(fonts_.regular.string().c_str(), kOpeningSize);
    if (regular_ == nullptr) {
      Log::Error("Font could not be opened: " + fonts_.regular.string() + ": " + TTF_GetError(), "SdlBackend");
    }
  }
  if (!bold) return regular_;
  if (!boldTried_) {
    boldTried_ = true;
    bold_ = TTF_OpenFont(fonts_.bold.string().c_str(), kOpeningSize);
    if (bold_ == nullptr) {
      Log::Warning("Bold font could not be opened, using the regular one: " + fonts_.bold.string(), "SdlBackend");
      bold_ = regular_;
    }
  }
  return bold_;
}

const SdlTextCache::Texture& SdlTextCache::Get(const Request& request) {
  key_.clear();
  AppendBytes(key_, request.pixelSize);
  AppendBytes(key_, request.minPixelSize);
  AppendBytes(key_, request.boxWidth);
  AppendBytes(key_, request.boxHeight);
  AppendBytes(key_, static_cast<uint8_t>(request.wrap));
  AppendBytes(key_, static_cast<uint8_t>(request.bold));
  AppendBytes(key_, static_cast<uint8_t>(request.align));
  AppendBytes(key_, static_cast<uint8_t>(request.inlinePicture));
  key_.append(request.text);

  if (const int32_t found = keys_.Find(key_); found != LruKeySlots::kNone) {
    Entry& entry = entries_[static_cast<size_t>(found)];
    entry.lastFrame = frame_;
    return entry.texture;
  }
  const int32_t slot = keys_.Insert(key_);
  if (keys_.SlotCount() > entries_.size()) entries_.resize(keys_.SlotCount());
  Entry& entry = entries_[static_cast<size_t>(slot)];
  entry.texture = Render(request);
  entry.lastFrame = frame_;
  return entry.texture;
}

void SdlTextCache::Evict(int32_t slot) {
  Entry& entry = entries_[static_cast<size_t>(slot)];
  if (entry.texture.texture != nullptr) SDL_DestroyTexture(entry.texture.texture);
  entry = {};
  keys_.Erase(slot);
}

int SdlTextCache::LineWidth(TTF_Font* font, size_t begin, size_t end) {
  // The library measures terminated strings: the line's end is terminated in place for the
  // measure, so no copy is made.
  const char kept = text_[end];
  text_[end] = '\0';
  int width = 0;
  if (TTF_SizeUTF8(font, text_.c_str() + begin, &width, nullptr) != 0) width = 0;
  text_[end] = kept;
  return width;
}

std::pair<int, int> SdlTextCache::BreakLines(TTF_Font* font, int width) {
  int widest = 0;
  int lines = 0;
  size_t lineStart = 0;
  while (lineStart <= text_.size()) {
    size_t lineEnd = text_.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text_.size();
    // Words join the line while it stays within the width; a word wider than the width
    // keeps a line of its own, whole.
    size_t start = lineStart;
    size_t fitted = std::string::npos;  // the space after the last word that fits
    size_t space = text_.find(' ', start);
    while (true) {
      const size_t wordEnd = space == std::string::npos || space > lineEnd ? lineEnd : space;
      if (width <= 0 || LineWidth(font, start, wordEnd) <= width || fitted == std::string::npos) {
        if (wordEnd == lineEnd) break;
        fitted = wordEnd;
        space = text_.find(' ', wordEnd + 1);
        continue;
      }
      text_[fitted] = '\n';
      widest = std::max(widest, LineWidth(font, start, fitted));
      ++lines;
      start = fitted + 1;
      fitted = std::string::npos;
      space = text_.find(' ', start);
    }
    widest = std::max(widest, LineWidth(font, start, lineEnd));
    ++lines;
    lineStart = lineEnd + 1;
  }
  return {widest, lines};
}

SDL_Rect SdlTextCache::SlotOf(TTF_Font* font, int textureWidth, TextAlign align) {
  const size_t room = text_.find(kPictureRoom);
  if (room == std::string::npos) return {};
  const size_t lineStart = text_.rfind('\n', room) == std::string::npos ? 0 : text_.rfind('\n', room) + 1;
  size_t lineEnd = text_.find('\n', room);
  if (lineEnd == std::string::npos) lineEnd = text_.size();
  const int line = static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(room), '\n'));
  const int spare = textureWidth - LineWidth(font, lineStart, lineEnd);
  const int lineX = align == TextAlign::Center ? spare / 2 : align == TextAlign::End ? spare : 0;
  const int skip = TTF_FontLineSkip(font);
  const int roomWidth = LineWidth(font, room, room + kPictureRoom.size());
  const int side = std::min(roomWidth, TTF_FontHeight(font));
  const int x = lineX + LineWidth(font, lineStart, room) + (roomWidth - side) / 2;
  return {x, line * skip + (TTF_FontHeight(font) - side) / 2, side, side};
}

void SdlTextCache::Fit(TTF_Font* font, const Request& request) {
  const int floor = std::clamp(request.minPixelSize, 1, request.pixelSize);
  int size = request.pixelSize;
  while (true) {
    TTF_SetFontSize(font, size);
    text_.assign(request.text);
    PlaceSpriteTag(text_, request.inlinePicture);
    const auto [widest, lines] = BreakLines(font, request.wrap ? request.boxWidth : 0);
    const bool fits = (request.boxWidth <= 0 || widest <= request.boxWidth) &&
                      (request.boxHeight <= 0 || lines * TTF_FontLineSkip(font) <= request.boxHeight);
    if (fits || size == floor) return;
    size = std::max(floor, std::min(size - 1, size * 15 / 16));
  }
}

SdlTextCache::Texture SdlTextCache::Render(const Request& request) {
  TTF_Font* font = Font(request.bold);
  if (font == nullptr || request.text.empty() || request.pixelSize <= 0) return {};
  if (TTF_SetFontSize(font, request.pixelSize) != 0) return {};
  Fit(font, request);
  const SDL_Color white{255, 255, 255, 255};
  TTF_SetFontWrappedAlign(font, request.align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                : request.align == TextAlign::End  ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_LEFT);
  // The lines are broken already; a wrap length of 0 breaks at line feeds only.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, 0);
  if (surface == nullptr) return {};
  Texture result;
  result.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  result.width = surface->w;
  result.height = surface->h;
  if (request.inlinePicture) result.slot = SlotOf(font, surface->w, request.align);
  SDL_FreeSurface(surface);
  if (result.texture == nullptr) return {};
  SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
  return result;
}

void SdlTextCache::EndFrame() {
  // The least recently used go first, while more than the bound are held; a text drawn in
  // this frame stays, and with it every more recent one.
  while (keys_.InUse() > capacity_) {
    const int32_t oldest = keys_.Oldest();
    if (oldest == LruKeySlots::kNone || entries_[static_cast<size_t>(oldest)].lastFrame == frame_) break;
    Evict(oldest);
  }
  ++frame_;
}

}  // namespace host
