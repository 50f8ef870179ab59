/*
 * Turns RGBA pixels into PNG or JPEG bytes in memory and back, with SDL surfaces as the bridge in
 * both directions. Encoding wraps the caller's pixels in a surface without copying them, converts
 * to a second surface when alpha is to be dropped, and lets SDL_image write through a custom
 * stream straight into the caller's vector. Decoding brings whatever was loaded to RGBA32 and
 * copies it into a tightly packed image.
 */
#include "host/backend/image_encoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// An SDL stream that appends what it is given to a byte vector.
SDL_RWops* VectorWriter(std::vector<unsigned char>& bytes) {
  // The stream holds a bare pointer to the vector, which must therefore outlive it; closing frees
  // the stream alone.
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    auto& data = *static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    // Encoders only append; seeking is allowed to the end and is a no-op there.
    if (whence == RW_SEEK_CUR && offset == 0) return static_cast<Sint64>(data.size());
    if (whence == RW_SEEK_END && offset == 0) return static_cast<Sint64>(data.size());
    return -1;
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // SDL counts writes in items, not bytes: 4 items of 3 bytes append 12 bytes and return 4.
  stream->write = [](SDL_RWops* self, const void* from, size_t size, size_t count) -> size_t {
    auto& data = *static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(from);
    data.insert(data.end(), bytes, bytes + size * count);
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

}  // namespace

bool EncodeImage(const FrameImage& image, const EncodeOptions& options, std::vector<unsigned char>& bytes,
                 std::string& error) {
  bytes.clear();
  // The surface below trusts width and height, so a shorter pixel list would be read past its end.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    error = "The image has no pixels or not as many as its size says";
    return false;
  }
  const bool alpha = options.encoding == ImageEncoding::Png && options.keepAlpha;
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(image.pixels.data()), image.width,
                                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  // With alpha kept, `surface` is `rgba` itself, which is why the clean-up compares the two before
  // freeing.
  SDL_Surface* surface = rgba != nullptr && !alpha ? SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0) : rgba;
  SDL_RWops* stream = surface != nullptr ? VectorWriter(bytes) : nullptr;
  int result = -1;
  if (stream != nullptr) {
    // The 1 hands the stream over to SDL_image, which closes it whether or not the save succeeds.
    result = options.encoding == ImageEncoding::Png
                 ? IMG_SavePNG_RW(surface, stream, 1)
                 : IMG_SaveJPG_RW(surface, stream, 1, std::clamp(options.jpegQuality, 0, 100));
  }
  if (result != 0) error = std::string("The image could not be encoded: ") + IMG_GetError();
  if (surface != rgba && surface != nullptr) SDL_FreeSurface(surface);
  if (rgba != nullptr) SDL_FreeSurface(rgba);
  return result == 0;
}

bool DecodeImage(std::span<const unsigned char> bytes, FrameImage& image, std::string& error) {
  // An empty span yields no stream and so ends in the decoding error below.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
  if (loaded == nullptr) {
    error = std::string("The image could not be decoded: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    error = std::string("The image could not be converted: ") + SDL_GetError();
    return false;
  }
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  // Copied row by row because SDL may pad its rows: `pitch` can exceed width * 4, while the image
  // has no gaps.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w),
                static_cast<const unsigned char*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace host
