#include "host/backend/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>

#include "host/log/log.h"

namespace host {
namespace {

// Both formats: the checks, the folders and the borrowed surface; `write` picks the format.
template <class Write>
bool SaveImage(const FrameImage& image, const std::filesystem::path& path, const char* context, Write write) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    Log::Error("Image could not be written: " + path.string() + ": it holds no picture", context);
    return false;
  }
  if (path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
  }
  // SDL only reads the pixels; the surface borrows them for the write.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Color32*>(image.pixels.data()), image.width, image.height, 32,
      image.width * static_cast<int>(sizeof(Color32)), SDL_PIXELFORMAT_RGBA32);
  const bool saved = surface != nullptr && write(surface, path.string().c_str()) == 0;
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (!saved) Log::Error("Image could not be written: " + path.string() + ": " + IMG_GetError(), context);
  return saved;
}

}  // namespace

bool SavePng(const FrameImage& image, const std::filesystem::path& path) {
  return SaveImage(image, path, "SavePng", [](SDL_Surface* surface, const char* file) { return IMG_SavePNG(surface, file); });
}

bool SaveJpeg(const FrameImage& image, const std::filesystem::path& path, int quality) {
  return SaveImage(image, path, "SaveJpeg", [quality](SDL_Surface* surface, const char* file) {
    return IMG_SaveJPG(surface, file, std::clamp(quality, 1, 100));
  });
}

}  // namespace host
