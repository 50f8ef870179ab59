#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/math/color.h"

namespace host {

// Pictures made while the game runs (a capture of the screen, say), which renderers name
// as they name a texture asset. Setting a picture again under its name shows the new
// pixels from the next frame on. Main thread only.
class PictureTextures {
 public:
  struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // rows from the top
    uint64_t version = 0;         // changes with every Set
  };

  static void Set(const std::string& name, int width, int height, std::vector<Color32> pixels);
  static void Remove(std::string_view name);
  // None when no picture has that name.
  static const Picture* Find(std::string_view name);
};

}  // namespace host
