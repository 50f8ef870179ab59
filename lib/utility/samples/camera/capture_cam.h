#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/capture/render_texture.h"
#include "host/math/vec2.h"
#include "host/render/camera.h"
#include "host/render/mesh.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "lib/utility/runtime/components/polaroid_print.h"

namespace Kovra::Examples {

// Takes a snapshot through its camera at the screen's size, keeps the square crop a
// photo print shows of it, and writes it as a PNG. Its pictures live in a folder of their
// own under the persistent data folder, which the first one made in a run empties of
// old pictures.
class CaptureCam : public host::Component {
 public:
  static constexpr float polaroidScale = 0.33f;
  static constexpr const char* kFileName = "G27.png";

  host::Ref<host::Camera> cameraComponent;
  // Scene data: the photo print that shows the snapshot; none shows it nowhere.
  host::Ref<host::MeshRenderer> polaroidRenderer;

  // The arguments are the caller's; the snapshot does not show them. Leaves the camera
  // switched off.
  void Capture(int score, const std::string& topScore);
  // Writes the last snapshot as kFileName in PicturesFolder(), whatever name is given;
  // nothing before the first snapshot.
  void WriteCapture(const std::string& fileName);
  // Deletes the files directly in the folder whose extension is exactly ".png".
  static void deleteImage(const std::filesystem::path& srcFolder);
  static std::filesystem::path PicturesFolder();

  const host::RenderTexture* RenderTarget() const { return rt.get(); }
  // The part of the snapshot the print shows: a scale and an offset in texture space.
  host::Vec2 TextureScale() const { return textureScale; }
  host::Vec2 TextureOffset() const { return textureOffset; }
  // The texture name the snapshot goes by on the print while this component lives.
  const std::string& PictureName() const { return print.Name(); }

 protected:
  void OnCreate() override;

 private:
  Engine::PolaroidPrint print;
  std::unique_ptr<host::RenderTexture> rt;
  int captureWidth = 0;
  int captureHeight = 0;
  host::Vec2 textureScale{1, 1};
  host::Vec2 textureOffset;
  static inline bool hasInit = false;
};

}  // namespace Kovra::Examples
