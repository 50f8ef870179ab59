/*
 * Takes a tilted snapshot of the scene, shows it as a polaroid print and can save it as a PNG.
 * Capture must come before WriteCapture, which writes the picture held in rt. Images left in the
 * folder are deleted when the component is first created.
 */
#include "lib/utility/samples/camera/capture_cam.h"

#include <system_error>

#include "host/debug/gizmos.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/log/log.h"
#include "host/math/quat.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/util/random.h"
#include "lib/utility/general/capture/screen_shots_manager.h"

namespace Kovra::Examples {

std::filesystem::path CaptureCam::PicturesFolder() { return host::Application::PersistentDataPath() / "CaptureCam"; }

void CaptureCam::OnCreate() {
  if (hasInit) return;
  hasInit = true;
  deleteImage(PicturesFolder());
}

void CaptureCam::deleteImage(const std::filesystem::path& srcFolder) {
  std::error_code error;
  // The error code overload makes a missing folder an empty range instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(srcFolder, error)) {
    if (!entry.is_regular_file(error) || entry.path().extension() != ".png") continue;
    if (!std::filesystem::remove(entry.path(), error)) host::Log::Warning("Cannot delete " + entry.path().string());
  }
}

void CaptureCam::Capture(int, const std::string&) {
  captureWidth = host::Screen::Width();
  captureHeight = host::Screen::Height();
  host::Transform& transform = GetTransform();
  // At x = 2 the tilt lies between -45 and 5 degrees.
  const float tilt = host::Random::Shared().Range(-25.0f, 25.0f) + transform.Position().x * -10.0f;
  transform.SetLocalRotation(host::Quat::Euler(0.0f, tilt, 0.0f));
  if (host::Camera* camera = cameraComponent.Get()) {
    rt = std::make_unique<host::RenderTexture>(captureWidth, captureHeight);
    rt->Render(GetScene(), *camera);
    // The camera is needed for this one render only; the picture stays available through rt.
    camera->SetEnabled(false);
  }
  // The tilt is meant for the render alone, so it is undone before the print is set up.
  transform.SetLocalRotation(host::Quat::Identity());
  const Engine::PolaroidPrint::Crop crop = Engine::PolaroidPrint::CropFor(captureWidth, captureHeight, polaroidScale);
  textureScale = crop.textureScale;
  textureOffset = crop.textureOffset;
  if (rt && rt->Picture()) print.Show(rt->Picture()->Image(), crop, polaroidRenderer.Get());
}

void CaptureCam::WriteCapture(const std::string&) {
  // Nothing is written until a capture has produced a picture.
  if (!rt || !rt->Picture()) return;
  const std::filesystem::path path = PicturesFolder() / kFileName;
  if (host::EditorState::IsEditor()) host::Log::Info(std::string("CaptureCam.WriteCapture:") + kFileName + " path:" + path.string());
  std::error_code error;
  std::filesystem::create_directories(PicturesFolder(), error);
  std::string failure;
  if (!Utils::X32556::WriteImageFile(rt->Picture()->Image(), false, false, path, failure)) host::Log::Error(failure);
}

}  // namespace Kovra::Examples
