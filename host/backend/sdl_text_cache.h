#pragma once

// Internal to the SDL back end: includes SDL, so only the back end's sources include it.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/backend/draw_list.h"
#include "host/backend/lru_key_slots.h"

namespace host {

struct FontPaths {
  std::filesystem::path regular;
  std::filesystem::path bold;
};

// Rendered text as textures, one per (text, pixel size, style, box, alignment). A text is
// fitted to its box: wrapped lines break between words only, never inside one, and a text
// that is still wider or taller than its box at its size is rendered smaller, down to its
// floor, until it fits (below the floor it overflows). A "<sprite=0>" mark-up tag is
// never drawn as text: it leaves room, a square of the line's height, for a picture drawn
// there, or nothing when the text has none. The glyphs are rendered white and tinted when drawn, so a colour change or a fade reuses the
// texture. The cache holds a bounded number of textures: at the end of a frame the least
// recently used ones beyond the bound go, but never one drawn in that frame. Its slots and
// their index are made up front and reused, so neither a hit nor a miss allocates once the
// slots have held their longest texts.
class SdlTextCache {
 public:
  struct Texture {
    SDL_Texture* texture = nullptr;  // null when the text cannot be rendered
    int width = 0;
    int height = 0;
    SDL_Rect slot{};  // the room left in the texture for the inline picture (w 0: none)
  };
  struct Request {
    std::string_view text;
    int pixelSize = 0;
    int minPixelSize = 0;  // the floor of the shrinking; the pixel size when above it
    bool bold = false;
    bool wrap = false;  // lines break between words to stay within the box's width
    int boxWidth = 0;   // 0 for no bound
    int boxHeight = 0;  // 0 for no bound
    TextAlign align = TextAlign::Start;
    // Whether a "<sprite=0>" tag gets room for a picture; without, the tag is left out.
    bool inlinePicture = false;
  };

  SdlTextCache(SDL_Renderer* renderer, FontPaths fonts, size_t capacity);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  const Texture& Get(const Request& request);
  void EndFrame();
  // Textures held.
  size_t Size() const { return keys_.InUse(); }

 private:
  struct Entry {
    Texture texture;
    uint64_t lastFrame = 0;
  };

  TTF_Font* Font(bool bold);
  Texture Render(const Request& request);
  // Lays text_ out for the request: sets the font's size to the largest that fits (or the
  // floor) and turns the spaces where lines break into line feeds.
  void Fit(TTF_Font* font, const Request& request);
  // Breaks text_ greedily at spaces so that lines stay within the width where words allow;
  // gives the widest line and the number of lines.
  std::pair<int, int> BreakLines(TTF_Font* font, int width);
  int LineWidth(TTF_Font* font, size_t begin, size_t end);
  // Where the inline picture's room lies in the rendered lines of text_.
  SDL_Rect SlotOf(TTF_Font* font, int textureWidth, TextAlign align);
  void Evict(int32_t slot);

  SDL_Renderer* renderer_;
  FontPaths fonts_;
  size_t capacity_;
  bool ttfReady_ = false;
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  bool regularTried_ = false;
  bool boldTried_ = false;
  uint64_t frame_ = 1;
  std::string key_;   // reused so a lookup allocates nothing
  std::string text_;  // the terminated copy the library wants, reused
  LruKeySlots keys_;
  std::vector<Entry> entries_;  // by slot
};

}  // namespace host
