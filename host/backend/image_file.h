#pragma once

#include <filesystem>

#include "host/backend/sdl_backend.h"

namespace host {

// Write an image (top row first) as a PNG, or as a JPEG of the given quality (1 to 100),
// creating missing folders; false, with the reason logged, when it cannot be written.
bool SavePng(const FrameImage& image, const std::filesystem::path& path);
bool SaveJpeg(const FrameImage& image, const std::filesystem::path& path, int quality = 75);

}  // namespace host
