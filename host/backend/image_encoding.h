#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/backend/sdl_backend.h"

namespace host {

enum class ImageEncoding { Png, Jpeg };

struct EncodeOptions {
  ImageEncoding encoding = ImageEncoding::Png;
  int jpegQuality = 90;      // 0 to 100
  bool keepAlpha = true;     // PNG only: RGBA, else RGB; JPEG never has alpha
};

// An image (top row first) as PNG or baseline JPEG file bytes. False with the reason
// in `error` when it cannot be encoded.
bool EncodeImage(const FrameImage& image, const EncodeOptions& options, std::vector<unsigned char>& bytes,
                 std::string& error);
// PNG or JPEG file bytes back into an image, top row first.
bool DecodeImage(std::span<const unsigned char> bytes, FrameImage& image, std::string& error);

}  // namespace host
