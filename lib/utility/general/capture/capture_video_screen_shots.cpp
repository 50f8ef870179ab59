#include "lib/utility/general/capture/capture_video_screen_shots.h"

#include <cmath>
#include <limits>
#include <system_error>

#include "host/capture/render_texture.h"
#include "host/device/application.h"
#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/utility/general/capture/screen_shots_manager.h"

namespace Kovra::Utils::X4523 {
namespace {

// A frame count out of the int range (a huge or non-finite capture time) is capped
// instead of being an undefined conversion.
int CeilToFrames(float frames) {
  const float up = std::ceil(frames);
  if (!(up > 0.0f)) return 0;
  if (up >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(up);
}

}  // namespace

std::filesystem::path CaptureVideoScreenShots::ScreenshotsFolder() {
  return (host::Application::PersistentDataPath() / ".." / "Screenshots").lexically_normal();
}

std::filesystem::path CaptureVideoScreenShots::FramePath(int shot) {
  return ScreenshotsFolder() / ("shot" + std::to_string(shot) + ".png");
}

void CaptureVideoScreenShots::OnEnable() {
  if (!doCapture) return;
  host::Engine::Current().SetCaptureFramerate(kCaptureFramerate);
  maxFrames = CeilToFrames(static_cast<float>(videoFramerate) * captureTime);
  // The folder tested is the one created and written to.
  std::error_code error;
  if (!std::filesystem::is_directory(ScreenshotsFolder(), error)) {
    std::filesystem::create_directories(ScreenshotsFolder(), error);
    if (error) host::Log::Error("Cannot create " + ScreenshotsFolder().string() + ": " + error.message());
  }
}

void CaptureVideoScreenShots::OnUpdate() {
  if (!enableRecording || !doCapture) return;
  if (shotCount > maxFrames) {
    enableRecording = false;
    return;
  }
  const int shot = shotCount++;
  if (!useCustomCapture) return;
  // A frame that cannot be taken is reported and skipped; the game goes on recording.
  try {
    TakeHiResShot(FramePath(shot));
  } catch (const System::NullReferenceException& error) {
    host::Log::Error(error.what(), Name());
  }
}

void CaptureVideoScreenShots::TakeHiResShot(const std::filesystem::path& path) {
  const host::Camera* camera = screenshotCamera.Get();
  if (camera == nullptr) throw System::NullReferenceException("Object reference not set to an instance of an object.");
  const int width = resolutionMultiplier * horizontalResolution;
  const int height = resolutionMultiplier * verticalResolution;
  host::RenderTexture target(width, height);
  if (!target.Render(GetScene(), *camera)) return;  // the render texture logged why
  const host::FrameImage& image = target.Picture()->Image();
  std::string error;
  if (!Kovra::Utils::X32556::WriteImageFile(image, false, isTransparent, path, error)) host::Log::Error(error);
}

}  // namespace Kovra::Utils::X4523
