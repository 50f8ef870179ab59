#include "host/backend/sdl_text_cache.h"

#include <cstring>

#include "host/log/log.h"

namespace host {

namespace {

// Point sizes at the library's default 72 dpi are pixel sizes.
constexpr int kOpeningSize = 32;

template <typename T>
void AppendBytes(std::string& key, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, FontPaths fonts, size_t capacity)
    : renderer_(renderer), fonts_(std::move(fonts)), capacity_(capacity) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::Error(std::string("Text rendering unavailable: ") + TTF_GetError(), "SdlBackend");
}

SdlTextCache::~SdlTextCache() {
  for (Node& node : recency_) {
    if (node.texture.texture != nullptr) SDL_DestroyTexture(node.texture.texture);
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
  AppendBytes(key_, request.wrapWidth);
  AppendBytes(key_, static_cast<uint8_t>(request.bold));
  AppendBytes(key_, static_cast<uint8_t>(request.align));
  key_.append(request.text);

  if (const auto found = entries_.find(std::string_view(key_)); found != entries_.end()) {
    recency_.splice(recency_.begin(), recency_, found->second);
    found->second->lastFrame = frame_;
    return found->second->texture;
  }
  recency_.push_front(Node{key_, Render(request), frame_});
  entries_.emplace(std::string_view(recency_.front().key), recency_.begin());
  return recency_.front().texture;
}

SdlTextCache::Texture SdlTextCache::Render(const Request& request) {
  TTF_Font* font = Font(request.bold);
  if (font == nullptr || request.text.empty() || request.pixelSize <= 0) return {};
  if (TTF_SetFontSize(font, request.pixelSize) != 0) return {};
  const std::string text(request.text);  // the library wants a terminated string
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface = nullptr;
  if (request.wrapWidth > 0) {
    TTF_SetFontWrappedAlign(font, request.align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                  : request.align == TextAlign::End  ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_LEFT);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(request.wrapWidth));
  } else {
    surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (surface == nullptr) return {};
  Texture result;
  result.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  result.width = surface->w;
  result.height = surface->h;
  SDL_FreeSurface(surface);
  if (result.texture == nullptr) return {};
  SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
  return result;
}

void SdlTextCache::EndFrame() {
  while (recency_.size() > capacity_ && recency_.back().lastFrame != frame_) {
    Node& oldest = recency_.back();
    if (oldest.texture.texture != nullptr) SDL_DestroyTexture(oldest.texture.texture);
    entries_.erase(std::string_view(oldest.key));
    recency_.pop_back();
  }
  ++frame_;
}

}  // namespace host
