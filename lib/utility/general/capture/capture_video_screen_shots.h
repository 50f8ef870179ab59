#pragma once

#include <filesystem>
#include <string>

#include "host/render/camera.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace Kovra::Utils::X4523 {

// While enabled with doCapture on, runs the game at a fixed 30 frames per second and
// numbers one frame per rendered frame, writing each as a high-resolution PNG from the
// chosen camera when useCustomCapture is on. Frames 0 to maxFrames are produced.
class CaptureVideoScreenShots : public host::Component {
 public:
  static constexpr int kCaptureFramerate = 30;

  bool doCapture = false;
  float captureTime = 10.0f;
  int videoFramerate = 30;
  int resolutionMultiplier = 1;
  host::Ref<host::Camera> screenshotCamera;
  int horizontalResolution = 1920;
  int verticalResolution = 1080;
  bool isTransparent = false;
  bool useCustomCapture = false;
  int shotCount = 0;
  int maxFrames = 0;
  bool enableRecording = true;

  void TakeHiResShot(const std::filesystem::path& path);
  void StopRecording() { enableRecording = false; }

  // "<data>/../Screenshots", the folder the frames go to.
  static std::filesystem::path ScreenshotsFolder();
  static std::filesystem::path FramePath(int shot);

 protected:
  void OnEnable() override;
  void OnUpdate() override;
};

}  // namespace Kovra::Utils::X4523
