/*
 * Keeps an image as 8-bit RGBA in main memory and converts it to and from PNG and JPEG bytes
 * through SDL_image. Memory rows start at the bottom while image files start at the top, so
 * decoding and encoding both reverse the row order, and a loaded picture encodes the same way up.
 * Decoding replaces size and pixels together, since pixel access computes its index from the
 * width. Encoding copies the pixels into a temporary SDL surface and lets SDL write into a byte
 * vector through a custom stream.
 */
#include "lib/extras/storage/texture_2d.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

#include "host/errors/exceptions.h"

namespace Morvane::Library::Textures {
namespace {

// Images larger than this are refused before any pixel memory is reserved for them.
constexpr int64_t kMaxPixels = int64_t{16384} * 16384;

// The once_flag runs the codec setup a single time even when several threads load or encode their
// first image together.
void InitCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A surface of the texture, top row first as image files store it.
SurfacePtr ToSurface(const Texture2D& texture) {
  // RGBA32 is SDL's name for bytes stored as r, g, b, a in memory on either byte order, which is
  // why the copy below can use fixed offsets 0 to 3.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, texture.Width(), texture.Height(), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw System::InvalidOperationException(std::string("texture encode: ") + SDL_GetError());
  const auto pixels = texture.GetPixels32();
  for (int32_t row = 0; row < texture.Height(); ++row) {
    // With a height of 4, surface row 0 reads texture row 3 and surface row 3 reads texture row 0.
    // The cast widens the row before multiplying, so large textures do not overflow 32 bits.
    const host::Color32* source = pixels.data() + static_cast<size_t>(texture.Height() - 1 - row) * texture.Width();
    // SDL may pad its rows, so the target advances by pitch rather than by width times 4.
    auto* target = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch;
    for (int32_t x = 0; x < texture.Width(); ++x) {
      target[x * 4 + 0] = source[x].r;
      target[x * 4 + 1] = source[x].g;
      target[x * 4 + 2] = source[x].b;
      target[x * 4 + 3] = source[x].a;
    }
  }
  return surface;
}

// Collects what SDL writes into a growing byte array.
struct ByteSink {
  // The stream keeps a bare pointer to the vector, so the vector must outlive it. Closing frees
  // the stream record but leaves the bytes with the caller.
  static SDL_RWops* Open(std::vector<uint8_t>& bytes) {
    SDL_RWops* ops = SDL_AllocRW();
    if (ops == nullptr) return nullptr;
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = &bytes;
    // A result of -1 reports that the size is unknown and, in seek, that moving is not possible;
    // the stream can be appended to and nothing else.
    ops->size = [](SDL_RWops*) -> Sint64 { return -1; };
    ops->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    ops->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
      auto& out = *static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
      const auto* begin = static_cast<const uint8_t*>(data);
      // SDL passes an item size and an item count. The byte length is their product, while the
      // return value is the number of items.
      out.insert(out.end(), begin, begin + size * count);
      return count;
    };
    ops->close = [](SDL_RWops* self) -> int {
      SDL_FreeRW(self);
      return 0;
    };
    return ops;
  }
};

}  // namespace

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmap)
    : width_(width), height_(height), format_(format), mipmap_(mipmap) {
  // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and slip under the
  // limit. A new texture starts opaque black.
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxPixels) {
    throw System::ArgumentOutOfRangeException("Texture size out of range", "width");
  }
  pixels_.assign(static_cast<size_t>(width) * height, host::Color32{0, 0, 0, 255});
}

host::Color32 Texture2D::GetPixel32(int32_t x, int32_t y) const {
  // The bounds test is needed because x equal to the width would otherwise land on the first pixel
  // of the row above.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw System::ArgumentOutOfRangeException("pixel outside the texture", "x");
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

std::vector<host::Color> Texture2D::GetPixels() const {
  std::vector<host::Color> colors;
  colors.reserve(pixels_.size());
  for (const host::Color32& p : pixels_) {
    // Each channel maps from 0..255 to 0..1, so 255 becomes 1.0 and 51 becomes 0.2.
    colors.push_back({p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, p.a / 255.0f});
  }
  return colors;
}

void Texture2D::SetPixels32(std::span<const host::Color32> pixels) {
  // The count is tested before anything is written, so a rejected call leaves the old pixels
  // whole.
  if (pixels.size() != pixels_.size()) throw System::ArgumentException("pixel count does not match the texture", "pixels");
  pixels_.assign(pixels.begin(), pixels.end());
}

void Texture2D::SetPixels(std::span<const host::Color> pixels) {
  if (pixels.size() != pixels_.size()) throw System::ArgumentException("pixel count does not match the texture", "pixels");
  for (size_t i = 0; i < pixels.size(); ++i) pixels_[i] = host::Color32::FromColor(pixels[i]);
}

void Texture2D::SetPixel(int32_t x, int32_t y, host::Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) throw System::ArgumentOutOfRangeException("pixel outside the texture", "x");
  pixels_[static_cast<size_t>(y) * width_ + x] = color;
}

bool Texture2D::LoadImage(std::span<const uint8_t> encoded) {
  // SDL_RWFromConstMem takes its length as an int, so longer input is refused before the narrowing
  // cast.
  if (encoded.empty() || encoded.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return false;
  InitCodecs();
  SDL_RWops* source = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  if (source == nullptr) return false;
  // The argument 1 makes SDL_image close the source whether decoding succeeds or not, so no path
  // here frees it.
  SurfacePtr decoded(IMG_Load_RW(source, 1));
  if (!decoded) return false;
  if (decoded->w <= 0 || decoded->h <= 0 || int64_t{decoded->w} * decoded->h > kMaxPixels) return false;
  // Files may decode to palette, RGB or other layouts. Converting to one layout lets the copy loop
  // assume four bytes per pixel. The failure returns all come before the first member is assigned.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return false;
  width_ = rgba->w;
  height_ = rgba->h;
  pixels_.resize(static_cast<size_t>(width_) * height_);
  for (int32_t row = 0; row < height_; ++row) {
    const auto* source_row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
    // Row 0 of the file is the top, so it goes to the last row in memory. Format, mipmap flag and
    // upload count keep their values.
    host::Color32* target = pixels_.data() + static_cast<size_t>(height_ - 1 - row) * width_;
    for (int32_t x = 0; x < width_; ++x) {
      target[x] = {source_row[x * 4 + 0], source_row[x * 4 + 1], source_row[x * 4 + 2], source_row[x * 4 + 3]};
    }
  }
  return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  InitCodecs();
  SurfacePtr surface = ToSurface(*this);
  std::vector<uint8_t> bytes;
  SDL_RWops* sink = ByteSink::Open(bytes);
  // The final 1 hands the sink to SDL_image, which closes it before returning, so the vector is
  // complete and no longer referenced when it is returned.
  if (sink == nullptr || IMG_SavePNG_RW(surface.get(), sink, 1) != 0) {
    throw System::InvalidOperationException(std::string("PNG encode failed: ") + SDL_GetError());
  }
  return bytes;
}

std::vector<uint8_t> Texture2D::EncodeToJPG(int quality) const {
  InitCodecs();
  SurfacePtr surface = ToSurface(*this);
  std::vector<uint8_t> bytes;
  SDL_RWops* sink = ByteSink::Open(bytes);
  // Quality goes to SDL_image unchanged; the ownership of the sink is the same as for PNG.
  if (sink == nullptr || IMG_SaveJPG_RW(surface.get(), sink, 1, quality) != 0) {
    throw System::InvalidOperationException(std::string("JPG encode failed: ") + SDL_GetError());
  }
  return bytes;
}

}  // namespace Morvane::Library::Textures
