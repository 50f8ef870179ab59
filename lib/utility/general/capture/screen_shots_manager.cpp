/*
 * Turns a captured frame into an image file. TakeScreenShot yields an image from the screen
 * source, SaveLastScreenShot builds the file path for the stored shot, and SaveScreenShot hands
 * the pixels to WriteImageFile, which encodes and then writes them. A shot has to be captured and
 * stored before SaveLastScreenShot can succeed.
 */
#include "lib/utility/general/capture/screen_shots_manager.h"

#include "host/backend/image_encoding.h"
#include "host/device/application.h"
#include "host/log/log.h"
#include "host/util/atomic_file.h"

namespace Kovra::Utils::X32556 {

bool WriteImageFile(const host::FrameImage& image, bool jpeg, bool keepAlpha, const std::filesystem::path& path,
                    std::string& error) {
  std::vector<unsigned char> bytes;
  host::EncodeOptions options;
  options.encoding = jpeg ? host::ImageEncoding::Jpeg : host::ImageEncoding::Png;
  options.jpegQuality = ScreenShotsManager::kJpegQuality;
  options.keepAlpha = keepAlpha;
  // The && skips the write when encoding fails, so an existing file at the path stays untouched.
  return host::EncodeImage(image, options, bytes, error) && host::WriteFileAtomically(path, bytes, error);
}

std::string ScreenShotsManager::FormatName(EScreenShotFormat format) {
  switch (format) {
    case EScreenShotFormat::PNG: return "PNG";
    case EScreenShotFormat::JPG: return "JPG";
  }
  return std::to_string(static_cast<int32_t>(format));
}

ScreenShot ScreenShotsManager::TakeScreenShot() {
  ScreenShot shot;
  auto image = std::make_shared<host::FrameImage>();
  // The image is attached only after a successful capture, so a null texture marks an empty shot.
  if (screen_ != nullptr && screen_->CaptureFrame(*image)) shot.texture = std::move(image);
  return shot;
}

bool ScreenShotsManager::SaveLastScreenShot(EScreenShotFormat format) {
  m_screenShotsPath = host::Application::PersistentDataPath();
  // The constant brings its own slash, giving "<data>/Game_ScreenShot.PNG"; a later save in the
  // same format replaces that file.
  const std::filesystem::path path = m_screenShotsPath.string() + c_screenShotName + "." + FormatName(format);
  if (!SaveScreenShot(m_lastScreenShot, format, path)) return false;
  // Path and format change only after a successful write.
  m_lastScreenShot.pathToScreenShot = path.string();
  m_lastScreenShot.format = format;
  host::Log::Info("Screenshot saved at " + path.string());
  return true;
}

bool ScreenShotsManager::SaveScreenShot(const ScreenShot& shot, EScreenShotFormat format,
                                        const std::filesystem::path& path) {
  if (!shot.texture) return false;
  std::string error;
  if (!WriteImageFile(*shot.texture, format == EScreenShotFormat::JPG, true, path, error)) {
    host::Log::Error(error);
    return false;
  }
  return true;
}

}  // namespace Kovra::Utils::X32556
