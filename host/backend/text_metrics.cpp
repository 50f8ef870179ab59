#include "host/backend/text_metrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "host/backend/sdl_backend.h"
#include "host/log/log.h"

namespace host {
namespace {

// Measured at one size and scaled: glyph widths grow in proportion to the size, give or
// take the hinting of a pixel.
constexpr int kMeasuringSize = 100;

TTF_Font* Font(bool bold) {
  static TTF_Font* fonts[2] = {nullptr, nullptr};
  static bool tried[2] = {false, false};
  const int index = bold ? 1 : 0;
  if (!tried[index]) {
    tried[index] = true;
    // A reference of its own on the font library, which counts them: another user's
    // shutdown never closes the fonts kept here.
    static const bool ready = TTF_Init() == 0;
    if (!ready) {
      Log::Error(std::string("Fonts cannot be measured: ") + TTF_GetError(), "TextMetrics");
      return nullptr;
    }
    const std::string path = ConfiguredFontPath(bold).string();
    fonts[index] = TTF_OpenFont(path.c_str(), kMeasuringSize);
    if (fonts[index] == nullptr) Log::Error("Font could not be opened: " + path + ": " + TTF_GetError(), "TextMetrics");
  }
  return fonts[index];
}

}  // namespace

float TextMetrics::Width(std::string_view text, float pixelSize, bool bold) {
  if (text.empty() || !(pixelSize > 0.0f)) return 0.0f;
  TTF_Font* font = Font(bold);
  if (font == nullptr) return 0.0f;
  int widest = 0;
  std::string line;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    line.assign(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    int width = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &width, nullptr) == 0) widest = std::max(widest, width);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return static_cast<float>(widest) * pixelSize / static_cast<float>(kMeasuringSize);
}

}  // namespace host
