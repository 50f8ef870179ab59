/*
 * Saves an image to disk by encoding it in memory and passing the finished bytes to an atomic file
 * write. The two public functions only choose the options and the log context; the shared helper
 * logs the reason when either step fails.
 */
#include "host/backend/image_file.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "host/backend/image_encoding.h"
#include "host/log/log.h"
#include "host/util/atomic_file.h"

namespace host {
namespace {

// Both formats: encoded in memory, then written whole, so a crash mid-write leaves the
// old file or none, never half a picture.
bool SaveImage(const FrameImage& image, const std::filesystem::path& path, const EncodeOptions& options,
               const char* context) {
  std::vector<unsigned char> bytes;
  std::string error;
  if (!EncodeImage(image, options, bytes, error)) {
    Log::Error("Image could not be written: " + path.string() + ": " + error, context);
    return false;
  }
  if (path.has_parent_path()) {
    // A folder that cannot be made is not reported here; the write below decides the outcome.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
  }
  if (!WriteFileAtomically(path, bytes, error)) {
    Log::Error("Image could not be written: " + path.string() + ": " + error, context);
    return false;
  }
  return true;
}

}  // namespace

bool SavePng(const FrameImage& image, const std::filesystem::path& path) {
  // The quality of 0 has no effect, since the PNG branch of the encoder does not read it.
  return SaveImage(image, path, EncodeOptions{ImageEncoding::Png, 0, true}, "SavePng");
}

bool SaveJpeg(const FrameImage& image, const std::filesystem::path& path, int quality) {
  // Quality is brought into range instead of refused: 0 becomes 1 and 150 becomes 100.
  return SaveImage(image, path, EncodeOptions{ImageEncoding::Jpeg, std::clamp(quality, 1, 100), false}, "SaveJpeg");
}

}  // namespace host
