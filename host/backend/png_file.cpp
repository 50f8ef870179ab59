/*
 * Writes an image straight to a PNG file through an SDL surface laid over its pixels, after
 * creating the parent folder.
 */
#include "host/backend/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

#include "host/log/log.h"

namespace host {

bool SavePng(const FrameImage& image, const std::filesystem::path& path) {
  if (path.has_parent_path()) {
    std::error_code error;
    // The error code keeps this from throwing; a missing folder shows up as a failed save.
    std::filesystem::create_directories(path.parent_path(), error);
  }
  // SDL only reads the pixels; the surface borrows them for the write.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Color32*>(image.pixels.data()), image.width, image.height, 32,
      image.width * static_cast<int>(sizeof(Color32)), SDL_PIXELFORMAT_RGBA32);
  // A surface that could not be made counts as a failed save, so both cases share the log line
  // below.
  const bool saved = surface != nullptr && IMG_SavePNG(surface, path.string().c_str()) == 0;
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (!saved) Log::Error("Image could not be written: " + path.string() + ": " + IMG_GetError(), "SavePng");
  return saved;
}

}  // namespace host
