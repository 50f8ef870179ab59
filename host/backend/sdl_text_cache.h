#pragma once

// Internal to the SDL back end: includes SDL, so only the back end's sources include it.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/backend/draw_list.h"

namespace host {

struct FontPaths {
  std::filesystem::path regular;
  std::filesystem::path bold;
};

// Rendered text as textures, one per (text, pixel size, style, wrap width, alignment). The
// glyphs are rendered white and tinted when drawn, so a colour change or a fade reuses the
// texture. The cache holds a bounded number of textures: at the end of a frame the least
// recently used ones beyond the bound go, but never one drawn in that frame.
class SdlTextCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;  // null when the text cannot be rendered
    int width = 0;
    int height = 0;
  };
  struct Request {
    std::string_view text;
    int pixelSize = 0;
    bool bold = false;
    int wrapWidth = 0;  // 0 for a single line
    TextAlign align = TextAlign::Start;
  };

  SdlTextCache(SDL_Renderer* renderer, FontPaths fonts, size_t capacity);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  const Texture& Get(const Request& request);
  void EndFrame();
  size_t Size() const { return entries_.size(); }

 private:
  struct Node {
    std::string key;
    Texture texture;
    uint64_t lastFrame = 0;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };

  TTF_Font* Font(bool bold);
  Texture Render(const Request& request);

  SDL_Renderer* renderer_;
  FontPaths fonts_;
  size_t capacity_;
  bool ttfReady_ = false;
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  bool regularTried_ = false;
  bool boldTried_ = false;
  uint64_t frame_ = 1;
  std::string key_;  // reused so a lookup of a cached text allocates nothing
  std::list<Node> recency_;  // most recently used first
  std::unordered_map<std::string_view, std::list<Node>::iterator, KeyHash> entries_;
};

}  // namespace host
