#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/capture/render_texture.h"
#include "host/math/vec2.h"
#include "host/render/camera.h"
#include "host/render/gizmo_renderer.h"
#include "host/render/mesh.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "lib/utility/runtime/components/polaroid_print.h"
#include "lib/utility/runtime/components/texture.h"
#include "lib/utility/runtime/time/pasr_timer.h"

namespace Kovra::Engine {

// Scales its object between two sizes by the screen's aspect (width over height, 0..1).
class AutoScale : public host::Component {
 public:
  AutoScale(float size0 = 0, float size1 = 0) : size1(size1), size0(size0) {}
  float CurrentScale() const { return currentScale; }

 protected:
  void OnCreate() override { thisTransform = &GetTransform(); }
  void OnEnable() override { Step(); }
  void OnUpdate() override { Step(); }

 private:
  void Step();

  float size1;
  float size0;
  host::Transform* thisTransform = nullptr;  // lives as long as this component: its own object's
  float currentScale = 0;
  float lastScale = 0;
};

// Blinks a button: every other phase of real time hides its background and tints its icon.
class ButtonBlink : public host::Component {
 public:
  ButtonBlink(host::SceneObject* bgImage, host::UIImage* iconImage, host::UIText* referenceColorText,
              float duration = 0.75f)
      : bgImage(bgImage), iconImage(iconImage), referenceColorText(referenceColorText), duration(duration) {}

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  host::Ref<host::SceneObject> bgImage;
  host::Ref<host::UIImage> iconImage;
  host::Ref<host::UIText> referenceColorText;
  float duration;
  host::Color originalColor;
};

struct DebugHelperOptions {
  bool logFps = false;
  bool logResolution = false;
  bool disableAllLogs = false;
  bool logDeviceInfo = false;
};

// An on-screen log of the last 50 messages, with frame rate, resolution and device lines.
class DebugHelper : public host::Component {
 public:
  using Options = DebugHelperOptions;
  explicit DebugHelper(Options options = {}) : options(options) {}

  static void Log(const std::string& message);
  static void ClearLog();
  static const std::vector<std::string>& Messages() { return messages; }
  static bool EnableLogMessages() { return enableLogMessages; }

  void LogFps();
  // The overlay's labels, newest first; empties the log when all logs are off.
  std::vector<std::string> OverlayLines();
  // The white full-screen label the overlay is drawn in, made when the helper is enabled.
  host::UIText* OverlayLabel() const { return overlay.Get(); }

 protected:
  void OnEnable() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void MakeOverlay();

  inline static bool enableLogMessages = false;
  inline static std::vector<std::string> messages;
  Options options;
  float smoothedFps = 0;
  host::Ref<host::UIText> overlay;
};

// Advances a frame index through named frames at a rate.
class SpriteAnimation : public host::Component {
 public:
  explicit SpriteAnimation(std::vector<std::string> sequence, float framesPerSecond = 12)
      : sequence(std::move(sequence)), framesPerSecond(framesPerSecond) {}
  int Frame() const { return frame; }
  float Timer() const { return timer; }
  // One frame's step; the per-frame update calls it with the frame's time.
  void Step(float frameSeconds);

 protected:
  void OnUpdate() override;

 private:
  std::vector<std::string> sequence;
  float framesPerSecond;
  float timer = 0;
  int frame = 0;
};

// Zoom, highlight and appear envelopes for a text.
class TextController : public host::Component {
 public:
  void SetText(const std::string&) {}
  void SetHighlightTime(float time);
  void StartZoom();
  void StartAppear();
  void StartHighlight(float size, float time);
  void Step(float frameSeconds);

  float ZoomValue() const { return zoomValue; }
  float HighlightValue() const { return highlightValue; }
  float AppearValue() const { return appearValue; }
  float HighlightSize() const { return highlightSize; }
  const Timex::PasrTimer& HighlightTimer() const { return highlightTimer; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Timex::PasrTimer zoomTimer{0, 0, 0, 0.25f};
  Timex::PasrTimer highlightTimer{0, 0.1f, 0.2f, 0.2f};
  Timex::PasrTimer appearTimer{0, 0, 0, 0.35f};
  float highlightSize = 0;
  float lastHighlightTime = 0;
  float zoomValue = 0;
  float highlightValue = 0;
  float appearValue = 0;
};

// Captures the scene and its interface into a picture, shows it on the polaroid's
// renderer (a centred square of it) and saves it as PNG with a stamp.
class UICam : public host::Component {
 public:
  static constexpr float polaroidScale = 0.33f;

  explicit UICam(Texture2D stamp = {});

  // Scene data: the interface camera, the scene camera and the renderer that shows the
  // picture (none shows it nowhere).
  host::Ref<host::Camera> cameraUI;
  host::Ref<host::Camera> cameraScene;
  host::Ref<host::MeshRenderer> polaroidRenderer;

  // The scene camera's picture with the interface camera's over it. The interface camera
  // clears nothing but depth: where its picture shows only its background colour, the
  // scene shows through. Without either camera the picture is the other one's alone;
  // without both nothing is taken.
  void Capture();
  // Writes under the persistent data folder; a name that leaves that folder is refused.
  bool WriteCapture(const std::string& fileName);
  static Texture2D ScaleTextureBilinear(const Texture2D& originalTexture, float scaleFactor);

  const Texture2D* RenderTarget() const { return rt ? rt.get() : nullptr; }
  host::Vec2 TextureScale() const { return textureScale; }
  host::Vec2 TextureOffset() const { return textureOffset; }
  // The texture name the picture goes by while this component lives.
  const std::string& PictureName() const { return print.Name(); }

 private:
  PolaroidPrint print;
  std::unique_ptr<host::RenderTexture> target;
  std::unique_ptr<Texture2D> rt;
  int captureWidth = 0;
  int captureHeight = 0;
  Texture2D pic_T;
  host::Vec2 textureScale{1, 1};
  host::Vec2 textureOffset;
};

// Jitters around its parent's origin by up to wiggle on x and y.
class WiggleObject : public host::Component {
 public:
  explicit WiggleObject(float wiggle = 0) : wiggle(wiggle) {}

 protected:
  void OnCreate() override { thisTransform = &GetTransform(); }
  void OnUpdate() override;

 private:
  host::Transform* thisTransform = nullptr;  // lives as long as this component: its own object's
  float wiggle;
};

}  // namespace Kovra::Engine

namespace Kovra::Pemdra {

// Turns its object smoothly towards a target after all updates.
class CameraLookAtTarget : public host::Component, public host::GizmoDrawing {
 public:
  explicit CameraLookAtTarget(float speed = 8) : speed(speed) {}

  host::SceneObject* Target() const { return target.Get(); }
  // Turns onto a new target at once.
  void SetTarget(host::SceneObject* value);
  void UpdateLookAt(float dt);
  void HardSnap(host::SceneObject& lookAt, float dt);
  void ForceLookAt();
  // A dashed line towards the target.
  void OnDrawGizmos() override;

 protected:
  void OnStart() override { mTrans = &GetTransform(); }
  void OnLateUpdate() override;

 private:
  host::Quat LookRotationTo(const host::SceneObject& lookAt) const;

  host::Ref<host::SceneObject> target;
  float speed;
  host::Transform* mTrans = nullptr;  // lives as long as this component: its own object's
};

}  // namespace Kovra::Pemdra
