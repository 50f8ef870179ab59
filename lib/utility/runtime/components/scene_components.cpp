/*
 * Implements scene components driven by the host's create, enable, start, update and late-update
 * callbacks. The animated ones pass the frame's time to a public method that can also be called
 * directly with a chosen time. A picture is made in two stages: Capture renders scene and
 * interface into one image and shows it, then WriteCapture stamps a copy and saves it, so it needs
 * an earlier capture. The debug log is static state shared by its helpers and is drawn in the late
 * update, after the frame's own lines were added.
 */
#include "lib/utility/runtime/components/scene_components.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "host/backend/image_file.h"
#include "host/debug/gizmos.h"
#include "host/device/application.h"
#include "host/device/device.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/loc/format.h"
#include "host/log/log.h"
#include "host/math/scalar.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/util/random.h"
#include "lib/utility/runtime/tween/easing.h"

namespace Kovra::Engine {

using Tweening::Easing;
using Tweening::EasingType;

// The aspect blends size0 into size1: a 1080x1920 screen gives t = 0.5625, so sizes 1 and 2 give
// 1.5625. Landscape screens are clamped to size1.
void AutoScale::Step() {
  const float t = host::Scalar::Clamp01(static_cast<float>(host::Screen::Width()) /
                                        static_cast<float>(host::Screen::Height()));
  const float scale = size0 + (size1 - size0) * t;
  currentScale = scale;
  // The transform is written only on a change, so a scale set from elsewhere stays until the
  // aspect changes.
  if (scale != lastScale) {
    thisTransform->SetLocalScale({scale, scale, scale});
    lastScale = scale;
  }
}

// Remembers the icon's colour once. Even phases put it back, so a colour given to the icon later
// is lost at the next even phase.
void ButtonBlink::OnStart() {
  if (host::UIImage* icon = iconImage.Get()) originalColor = icon->GetColor();
}

void ButtonBlink::OnUpdate() {
  const float realTime = host::Engine::Current().Time().RealtimeSinceStartup();
  // The phase's parity taken in floating point: a duration of 0 makes the phase endless
  // (or not a number), which no integer holds; such a phase counts as even.
  const double phase = std::floor(static_cast<double>(realTime / duration));
  // With a duration of 0.75, a time of 1.0 falls in phase 1 (background hidden, icon in the
  // reference text's colour) and 1.6 in phase 2 (both restored).
  const bool odd = std::fabs(std::fmod(phase, 2.0)) == 1.0;
  if (host::SceneObject* background = bgImage.Get()) background->SetActive(!odd);
  host::UIImage* icon = iconImage.Get();
  if (icon == nullptr) return;
  if (odd) {
    if (host::UIText* reference = referenceColorText.Get()) icon->SetColor(reference->GetColor());
  } else {
    icon->SetColor(originalColor);
  }
}

// Messages are dropped until a helper with logs on has been enabled: the flag starts false and
// OnEnable sets it from the options.
void DebugHelper::Log(const std::string& message) {
  if (!enableLogMessages) return;
  messages.push_back(message);
  // New lines go to the back, so the front one is the oldest; it leaves when the 51st arrives.
  if (messages.size() > 50) messages.erase(messages.begin());
}

void DebugHelper::ClearLog() { messages.clear(); }

void DebugHelper::MakeOverlay() {
  // OnEnable can run more than once; an overlay that still exists is kept, not built a second
  // time.
  if (overlay) return;
  host::SceneObject& canvasObject = GetScene().CreateObject("DebugHelper Overlay", &Object());
  canvasObject.AddComponent<host::Canvas>().SetRenderMode(host::CanvasRenderMode::Overlay);
  host::SceneObject& labelObject = GetScene().CreateObject("Messages", &canvasObject);
  auto& area = labelObject.AddComponent<host::RectTransform>();
  // Anchors in opposite corners with no size delta stretch the label over the whole canvas.
  area.SetAnchors({0, 0}, {1, 1});
  area.SetSizeDelta({0, 0});
  auto& label = labelObject.AddComponent<host::UIText>();
  label.SetColor(host::Color::White());
  label.SetAlignment(host::TextAlign::Start, host::TextAlign::Start);
  label.SetWrap(false);
  label.SetFontSize(28.0f);
  overlay = &label;
}

// Rebuilds the whole text each frame. Running after the updates, it includes the frame rate line
// that OnUpdate logged in the same frame.
void DebugHelper::OnLateUpdate() {
  host::UIText* label = overlay.Get();
  if (label == nullptr) return;
  std::string text;
  for (const std::string& line : OverlayLines()) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  label->SetText(std::move(text));
}

void DebugHelper::OnEnable() {
  MakeOverlay();
  // Must come before the Log calls below, which would otherwise still be judged by the old flag.
  enableLogMessages = !options.disableAllLogs;
  if (options.logResolution) {
    const int width = host::Screen::Width();
    const int height = host::Screen::Height();
    Log("Resolution: " + std::to_string(width) + "x" + std::to_string(height) + " [Ratio: " +
        std::to_string(width / height) + ", 1080p: " + host::format_detail::ToText(16.0f / 9.0f) + "]");
  }
  if (options.logDeviceInfo) {
    Log("Application.platform: LinuxPlayer");
    Log("GlobalController.DeviceModel: " + host::Device::Model());
    Log("SystemInfo.deviceName: " + host::Device::Name());
    Log("SystemInfo.deviceType: Desktop");
    Log("SystemInfo.graphicsDeviceName: Software renderer");
    Log("SystemInfo.graphicsDeviceType: SDL");
    Log("SystemInfo.operatingSystem: " + host::Device::OperatingSystem());
  }
}

void DebugHelper::OnUpdate() {
  if (options.logFps) LogFps();
}

void DebugHelper::LogFps() {
  const float frame = host::Engine::Current().Time().DeltaTime();
  // A frame of no length has no rate.
  if (!(frame > 0)) return;
  const float current = 1.0f / frame;
  // Moves the average a sixtieth of the way per call: from 0, a current rate of 60 brings it to
  // about 1, so it needs many frames to climb to the real rate.
  smoothedFps = smoothedFps + (current - smoothedFps) * 0.016666668f;
  char text[96];
  std::snprintf(text, sizeof text, "FPS: %.2f    (%.2f)", static_cast<double>(smoothedFps), static_cast<double>(current));
  Log(text);
}

std::vector<std::string> DebugHelper::OverlayLines() {
  if (options.disableAllLogs) {
    // The list is shared, so one helper with logs off empties it for the others too.
    messages.clear();
    return {};
  }
  return std::vector<std::string>(messages.rbegin(), messages.rend());
}

void SpriteAnimation::Step(float frameSeconds) {
  // A rate or a frame time that is not a number counts as none: it has no frame to land on.
  if (sequence.empty() || !(framesPerSecond > 0) || !(frameSeconds > 0)) return;
  // Time gathers in the timer and is spent one period at a time, the rest carrying over: at 10
  // frames per second a step of 0.25 advances two frames and leaves about 0.05.
  timer += frameSeconds;
  const float period = 1.0f / framesPerSecond;
  if (!std::isfinite(timer) || period == 0) {
    // An endless time (or rate) has no last frame to land on.
    timer = 0;
    return;
  }
  const int count = static_cast<int>(sequence.size());
  // Stepped frame by frame as long as that is a few steps; a period far below the frame
  // time (or one too small for the subtraction to change the timer) takes the rest at once.
  constexpr int kMaxSteps = 1024;
  for (int step = 0; step < kMaxSteps && timer >= period; ++step) {
    timer -= period;
    frame = (frame + 1) % count;
  }
  if (timer < period) return;
  const double left = timer;
  const double frames = std::floor(left / period);
  // The frames still due are reduced by the count before the cast, so a huge quotient cannot
  // overflow the integer. With 4 frames in the sequence, 10 due advance the index by 2.
  frame = static_cast<int>((frame + static_cast<int64_t>(std::fmod(frames, count))) % count);
  timer = static_cast<float>(std::fmod(left, static_cast<double>(period)));
}

void SpriteAnimation::OnUpdate() { Step(host::Engine::Current().Time().DeltaTime()); }

void TextController::OnCreate() {
  zoomTimer = Timex::PasrTimer(0, 0, 0, 0.25f);
  appearTimer = Timex::PasrTimer(0, 0, 0, 0.35f);
  // Goes through SetHighlightTime so that lastHighlightTime matches the timer; a first highlight
  // of 0.2 then needs no rebuild.
  SetHighlightTime(0.2f);
}

void TextController::SetHighlightTime(float time) {
  lastHighlightTime = time;
  // The timer's points scale with the time: 0.2 gives 0, 0.1, 0.2 and 0.2, the same as the
  // member's initial values.
  highlightTimer = Timex::PasrTimer(0, time * 0.5f, time, time);
}

// A zoom takes precedence: it stops the highlight here, and StartHighlight does nothing until the
// zoom has finished.
void TextController::StartZoom() {
  highlightTimer.Stop();
  zoomTimer.Reset();
}

void TextController::StartAppear() { appearTimer.Reset(); }

void TextController::StartHighlight(float size, float time) {
  // Refused while a zoom or highlight runs, so size and duration do not change in the middle of an
  // envelope. A running appear does not block it.
  if (!zoomTimer.isFinished() || !highlightTimer.isFinished()) return;
  highlightSize = size;
  if (time != lastHighlightTime) SetHighlightTime(time);
  highlightTimer.Reset();
}

// The three envelopes advance independently. A finished timer is not ticked, so its value stays at
// the last result for the getters to read.
void TextController::Step(float frameSeconds) {
  if (!zoomTimer.isFinished()) zoomValue = Easing::EaseIn(zoomTimer.Tick(frameSeconds), EasingType::Cubic);
  if (!highlightTimer.isFinished()) {
    highlightValue = Easing::EaseOut(highlightTimer.Tick(frameSeconds), EasingType::Cubic);
  }
  if (!appearTimer.isFinished()) appearValue = Easing::EaseIn(appearTimer.Tick(frameSeconds), EasingType::Cubic);
}

void TextController::OnUpdate() { Step(host::Engine::Current().Time().DeltaTime()); }

UICam::UICam(Texture2D stamp) : pic_T(std::move(stamp)) {}

namespace {

// The overlay's background is where it drew nothing; the back end may round the clear
// colour by one step.
bool IsBackground(host::Color32 pixel, host::Color32 background) {
  // Each colour channel may differ by one step, so 128 matches 127 to 129. Alpha is not compared.
  auto near = [](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) <= 1; };
  return near(pixel.r, background.r) && near(pixel.g, background.g) && near(pixel.b, background.b);
}

}  // namespace

void UICam::Capture() {
  captureWidth = host::Screen::Width();
  captureHeight = host::Screen::Height();
  // The target is kept between captures and made anew only when the screen size has changed.
  if (!target || target->Width() != captureWidth || target->Height() != captureHeight) {
    target = std::make_unique<host::RenderTexture>(captureWidth, captureHeight);
  }
  std::optional<host::FrameImage> picture;
  if (const host::Camera* scene = cameraScene.Get(); scene != nullptr && target->Render(GetScene(), *scene)) {
    // The scene's image is stored in `picture` before the interface is rendered, because both
    // cameras draw into the same target.
    picture = target->Picture()->Image();
  }
  if (const host::Camera* ui = cameraUI.Get(); ui != nullptr && target->Render(GetScene(), *ui)) {
    const host::FrameImage& over = target->Picture()->Image();
    if (!picture) {
      picture = over;
    } else {
      const host::Color32 background = host::Color32::FromColor(ui->BackgroundColor());
      for (size_t i = 0; i < over.pixels.size() && i < picture->pixels.size(); ++i) {
        // Pixels are replaced whole, without blending by alpha. An interface pixel that happens to
        // have the background colour therefore shows the scene.
        if (!IsBackground(over.pixels[i], background)) picture->pixels[i] = over.pixels[i];
      }
    }
  }
  // With nothing rendered, the previous capture, its crop and the picture on the print stay as
  // they were.
  if (!picture) return;
  // WriteCapture reads this copy, whose rows count from the bottom; the print below gets the frame
  // itself.
  rt = std::make_unique<Texture2D>(Texture2D::FromFrame(*picture));
  const PolaroidPrint::Crop crop = PolaroidPrint::CropFor(captureWidth, captureHeight, polaroidScale);
  textureScale = crop.textureScale;
  textureOffset = crop.textureOffset;
  print.Show(*picture, crop, polaroidRenderer.Get());
}

// Works on a fresh picture, so the stamp never marks `rt` and the capture can be written again.
// Returns false without a capture or for a refused name, otherwise the result of the save.
bool UICam::WriteCapture(const std::string& fileName) {
  if (!rt) return false;
  const std::filesystem::path name(fileName);
  // The capture belongs in the data folder: no absolute names, no way up out of it.
  if (name.is_absolute() || std::any_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; })) {
    host::Log::Warning("CaptureCam.WriteCapture refused the file name " + fileName);
    return false;
  }
  Texture2D picture(captureWidth, captureHeight);
  // The smaller of both sizes bounds the copy, so neither picture is indexed past its edge.
  for (int y = 0; y < std::min(captureHeight, rt->Height()); ++y) {
    for (int x = 0; x < std::min(captureWidth, rt->Width()); ++x) picture.SetPixel(x, y, rt->GetPixel(x, y));
  }
  // The factor is 1 on a 640x960 screen and 0.375 on a 1920x1080 one: the wider the screen for its
  // height, the smaller the stamp.
  const float factor = static_cast<float>(host::Screen::Height()) / static_cast<float>(host::Screen::Width()) * 640.0f / 960.0f;
  if (pic_T.Width() > 0 && pic_T.Height() > 0) {
    // An unusable factor gives an empty stamp; the loops below then run zero times and the picture
    // is saved unstamped.
    const Texture2D stamp = ScaleTextureBilinear(pic_T, factor);
    // The stamp replaces the pixels of the top right corner, since rows count from the bottom. A
    // picture 1000 wide with a stamp 200 wide starts at x = 800, reading stamp column 0. A stamp
    // larger than the picture starts at 0 and loses its left and bottom parts.
    for (int x = std::max(picture.Width() - stamp.Width(), 0); x < picture.Width(); ++x) {
      for (int y = std::max(picture.Height() - stamp.Height(), 0); y < picture.Height(); ++y) {
        picture.SetPixel(x, y, stamp.GetPixel(x + stamp.Width() - picture.Width(), y + stamp.Height() - picture.Height()));
      }
    }
  }
  const std::filesystem::path path = host::Application::PersistentDataPath() / name;
  host::Log::Info("CaptureCam.WriteCapture:" + fileName + " path:" + path.string());
  return host::SavePng(picture.ToFrame(), path);
}

Texture2D UICam::ScaleTextureBilinear(const Texture2D& src, float f) {
  // A factor that is not a positive finite number (a screen of no width gives an endless
  // one) has no size to scale to: the result is empty.
  if (!(f > 0) || !std::isfinite(f)) return {};
  // Rounding up leaves at least one pixel of a non-empty source, however small the result: 10
  // pixels at 0.05 become 1.
  const int width = host::Scalar::CeilToInt(static_cast<float>(src.Width()) * f);
  const int height = host::Scalar::CeilToInt(static_cast<float>(src.Height()) * f);
  Texture2D result(width, height);
  const float inverse = 1.0f / f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each result pixel is mapped back into the source: at a factor of 2, x = 3 reads 1.5,
      // halfway between columns 1 and 2.
      const float sx = static_cast<float>(x) * inverse;
      const float sy = static_cast<float>(y) * inverse;
      const int x0 = std::min(static_cast<int>(std::floor(sx)), src.Width() - 1);
      const int y0 = std::min(static_cast<int>(std::floor(sy)), src.Height() - 1);
      // At the last column or row both neighbours are the same pixel. The weights add up to 1, so
      // the edge keeps its plain colour and nothing is read outside the source.
      const int x1 = std::min(x0 + 1, src.Width() - 1);
      const int y1 = std::min(y0 + 1, src.Height() - 1);
      const float fx = sx - static_cast<float>(x0);
      const float fy = sy - static_cast<float>(y0);
      const host::Color p00 = src.GetPixel(x0, y0), p10 = src.GetPixel(x1, y0);
      const host::Color p01 = src.GetPixel(x0, y1), p11 = src.GetPixel(x1, y1);
      auto mix = [&](float a, float b, float c, float d) {
        return host::Scalar::Clamp01(a * (1 - fx) * (1 - fy) + b * fx * (1 - fy) + c * (1 - fx) * fy + d * fx * fy);
      };
      result.SetPixel(x, y, {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
                             mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)});
    }
  }
  return result;
}

void WiggleObject::OnUpdate() {
  if (wiggle <= 0) return;
  host::Random& random = host::Random::Shared();
  const float x = random.Range(-wiggle, wiggle);
  const float y = random.Range(-wiggle, wiggle);
  // The offset is drawn afresh around the origin and not added to the last position, so the jitter
  // cannot drift away.
  thisTransform->SetLocalPosition({x, y, 0});
}

}  // namespace Kovra::Engine

namespace Kovra::Pemdra {

void CameraLookAtTarget::SetTarget(host::SceneObject* value) {
  target = value;
  // A factor of 1 completes the turn in this call. Null clears the target and leaves the rotation
  // alone.
  if (value != nullptr) HardSnap(*value, 1);
}

void CameraLookAtTarget::OnLateUpdate() { UpdateLookAt(host::Engine::Current().Time().DeltaTime() * speed); }

void CameraLookAtTarget::UpdateLookAt(float dt) {
  if (mTrans == nullptr) mTrans = &GetTransform();
  if (host::SceneObject* lookAt = target.Get()) HardSnap(*lookAt, dt);
}

host::Quat CameraLookAtTarget::LookRotationTo(const host::SceneObject& lookAt) const {
  return host::Quat::LookRotation(lookAt.GetTransform().Position() - GetTransform().Position());
}

void CameraLookAtTarget::HardSnap(host::SceneObject& lookAt, float dt) {
  host::Transform& own = GetTransform();
  own.SetRotation(host::Quat::Slerp(own.Rotation(), LookRotationTo(lookAt), host::Scalar::Clamp01(dt)));
}

// Sets the full rotation directly, with no regard to speed or frame time; without a target the
// rotation stays.
void CameraLookAtTarget::ForceLookAt() {
  if (mTrans == nullptr) mTrans = &GetTransform();
  if (host::SceneObject* lookAt = target.Get()) GetTransform().SetRotation(LookRotationTo(*lookAt));
}

void CameraLookAtTarget::OnDrawGizmos() {
  // Filled here as well, so that drawing does not depend on OnStart having run.
  if (mTrans == nullptr) mTrans = &GetTransform();
  if (const host::SceneObject* lookAt = target.Get()) {
    host::Gizmos::DrawDashedLine(mTrans->Position(), lookAt->GetTransform().Position(), 0.25f, 0.25f);
  }
}

}  // namespace Kovra::Pemdra
