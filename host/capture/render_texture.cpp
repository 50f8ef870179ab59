/*
 * Draws a scene, or one object's subtree, into a picture held in memory. Both Render overloads
 * fill the same draw list through the collector; DrawCollected then draws it on an offscreen back
 * end and reads the frame back.
 */
#include "host/capture/render_texture.h"

#include <string>

#include "host/backend/sdl_backend.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"

namespace host {

namespace {

constexpr const char* kLogContext = "RenderTexture";

}  // namespace

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {}

// Defaulted here because the header only declares SdlBackend, and unique_ptr needs the full type
// to delete it.
RenderTexture::~RenderTexture() = default;

bool RenderTexture::Render(SceneObject& root, const Camera* camera) {
  collector_.Collect(root, Size(), list_, camera);
  return DrawCollected(root.Name());
}

bool RenderTexture::Render(const Scene& scene, const Camera& camera) {
  collector_.Collect(scene, Size(), list_, &camera);
  return DrawCollected("the scene");
}

bool RenderTexture::DrawCollected(std::string_view what) {
  // A failed creation is remembered, so later calls log the error and return false without trying
  // again.
  if (!backend_ && !backendFailed_) {
    SdlBackendOptions options;
    options.mode = BackendMode::Offscreen;
    options.width = width_;
    options.height = height_;
    backend_ = SdlBackend::Create(options);
    backendFailed_ = !backend_;
  }
  if (!backend_) {
    Log::Error("No renderer for a " + std::to_string(width_) + "x" + std::to_string(height_) + " picture of " +
                   std::string(what),
               kLogContext);
    return false;
  }
  backend_->Draw(list_);
  FrameImage image;
  if (!backend_->CaptureFrame(image)) return false;
  // Reached only after a successful read, so a failed capture leaves the previous picture in
  // place.
  picture_ = std::make_shared<const Texture>(std::move(image));
  return true;
}

}  // namespace host
