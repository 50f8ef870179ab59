#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/backend/sdl_backend.h"
#include "lib/utility/general/singletons/mono_singleton.h"

namespace Kovra::Utils::X32556 {

enum class EScreenShotFormat : int32_t { PNG = 1, JPG = 2 };

// A grabbed screen: the image (top row first), and where and how it was saved.
struct ScreenShot {
  std::shared_ptr<const host::FrameImage> texture;
  EScreenShotFormat format = static_cast<EScreenShotFormat>(0);  // 0: not saved yet
  std::optional<std::string> pathToScreenShot;
};

// Grabs what the back end drew last, keeps it as the last screenshot and saves it as a
// PNG or JPEG file in the persistent data folder. Files are replaced whole, never left
// half written.
class ScreenShotsManager : public MonoSingleton<ScreenShotsManager> {
 public:
  static constexpr const char* c_screenShotName = "/Game_ScreenShot";
  static constexpr int kJpegQuality = 90;

  // Where the screen is read from; none: screenshots come out empty.
  void SetScreen(host::SdlBackend* backend) { screen_ = backend; }

  ScreenShot TakeScreenShot();
  void TakeScreenShotPostRender() { m_lastScreenShot = TakeScreenShot(); }
  bool SaveLastScreenShot(EScreenShotFormat format);
  bool SaveScreenShot(const ScreenShot& shot, EScreenShotFormat format, const std::filesystem::path& path);
  const ScreenShot& GetLastScreenShot() const { return m_lastScreenShot; }
  void CleanLastScreenshot() { m_lastScreenShot = ScreenShot{}; }

  bool IsTakingScreenshot() const { return isTakingScreenshot_; }
  void SetIsTakingScreenshot(bool taking) { isTakingScreenshot_ = taking; }

  // "PNG", "JPG", or the decimal number of a value outside the enumeration.
  static std::string FormatName(EScreenShotFormat format);

 private:
  host::SdlBackend* screen_ = nullptr;
  std::filesystem::path m_screenShotsPath;
  ScreenShot m_lastScreenShot;
  bool isTakingScreenshot_ = false;
};

// Writes an image as a PNG (with or without alpha) or JPEG file, replacing the file whole.
bool WriteImageFile(const host::FrameImage& image, bool jpeg, bool keepAlpha, const std::filesystem::path& path,
                    std::string& error);

}  // namespace Kovra::Utils::X32556
