#pragma once

#include <filesystem>

#include "host/backend/sdl_backend.h"

namespace host {

// Writes an image (top row first) as a PNG, creating missing folders; false, with the
// reason logged, when it cannot be written.
bool SavePng(const FrameImage& image, const std::filesystem::path& path);

}  // namespace host
