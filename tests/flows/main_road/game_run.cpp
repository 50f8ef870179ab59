/*
 * Builds the game scene on a fixed-step host runtime and plays it through taps, frame steps and
 * captured images. Booting and shutting down are paired steps shared by construction, restart and
 * destruction; the data directory and build state live outside them, so a restart replaces the
 * runtime but keeps stored progress. The waits poll navigator and button state between frames, and
 * the image helpers turn UI rectangles into pixel boxes so that tests can measure what was drawn.
 */
#include "tests/flows/main_road/game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "registry/pg_sig.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/render/draw_list_collector.h"
#include "host/input/input.h"
#include "host/ui/canvas.h"
#include "host/ui/input_dispatcher.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "navigation/juliet.h"
#include "navigation/models/tutorial_model.h"

GameRun::GameRun(BuildState state, Player player) : dataDirectory_("vemto-flow"), state_(state) {
  Boot();
  // Stored like a finished tutorial run stores it, so restarts keep it too.
  if (player == Player::Returning) TutorialModel::me()->Deactivate();
}

GameRun::~GameRun() {
  // The listener holds this object's address, so it is taken off before the object goes away.
  pgSIG::UI().HomeFirstEnter.RemoveListener<&GameRun::OnHomeFirstEnter>(this);
  Shutdown();
}

void GameRun::Restart() {
  Shutdown();
  Boot();
}

void GameRun::Shutdown() {
  // The scene is released while the runtime it was built on still exists.
  app::ReleaseGameScene();
  runtime_.reset();
}

void GameRun::Boot() {
  host::Application::SetPersistentDataPath(dataDirectory_.Path());
  host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight);
  host::HostRuntimeOptions options;
  options.engine.frameSeconds = 1.0f / 60.0f;
  options.engine.seed = 7;
  runtime_ = std::make_unique<host::HostRuntime>(options);
  app::SceneOptions scene;
  scene.buildState = state_;
  app::BuildGameScene(*runtime_, scene);
  homeEntered_ = false;
  pgSIG::UI().HomeFirstEnter.AddListener<&GameRun::OnHomeFirstEnter>(this);
}

void GameRun::Tap(host::Vec2 screen) {
  runtime_->GetInput().Injector().Tap(screen);
  Step(2);
}

// Frames advance only when the dispatcher accepted the tap; a false result leaves the game where
// it was.
bool GameRun::TapButton(std::string_view name) {
  auto* dispatcher = Scene().FindFirstActive<host::InputDispatcher>();
  if (dispatcher == nullptr || !dispatcher->TapButton(name)) return false;
  Step(2);
  return true;
}

bool GameRun::ButtonLive(std::string_view name) const {
  const auto* dispatcher = runtime_->GetScene().FindFirstActive<host::InputDispatcher>();
  const host::UIButton* button = host::UIButton::FindByName(runtime_->GetScene(), name);
  return dispatcher != nullptr && dispatcher->Enabled() && button != nullptr && button->Interactable();
}

host::FrameImage GameRun::Capture(host::SdlBackend& backend) {
  // Collection is switched on before the step, so that the stepped frame is the one drawn. A
  // failed read-back is recorded as a test failure, yet the image is still returned.
  runtime_->SetCollectDrawLists(true);
  Step();
  backend.Draw(runtime_->Render()->Frame());
  runtime_->SetCollectDrawLists(false);
  host::FrameImage image;
  EXPECT_TRUE(backend.CaptureFrame(image));
  return image;
}

int GameRun::BrightPixelsIn(const host::FrameImage& image, const host::SceneObject& object) {
  const host::Rect box = ImageBoxOf(object, image);
  int bright = 0;
  // Clamping keeps the reads inside the image when the box hangs over an edge. Bounds are
  // truncated: y 10.6 with height 5 scans rows 10 to 14.
  for (int y = std::max(static_cast<int>(box.y), 0); y < std::min(static_cast<int>(box.y + box.height), image.height); ++y) {
    for (int x = std::max(static_cast<int>(box.x), 0); x < std::min(static_cast<int>(box.x + box.width), image.width); ++x) {
      const host::Color32 pixel = image.At(x, y);
      // All three channels must exceed 220, so (221, 221, 221) counts and (255, 255, 220) does
      // not.
      bright += pixel.r > 220 && pixel.g > 220 && pixel.b > 220 ? 1 : 0;
    }
  }
  return bright;
}

host::Rect GameRun::ImageBoxOf(const host::SceneObject& object, const host::FrameImage& image) {
  const auto* rect = object.GetComponent<host::RectTransform>();
  const host::Canvas* canvas = host::Canvas::Of(object);
  if (rect == nullptr || canvas == nullptr) return {};
  const host::Rect local = rect->GetRect();
  const host::Vec2 a = canvas->WorldToScreen(rect->GetTransform().TransformPoint({local.x, local.y, 0}));
  const host::Vec2 b =
      canvas->WorldToScreen(rect->GetTransform().TransformPoint({local.x + local.width, local.y + local.height, 0}));
  // Screen points count from the bottom left of the reference screen.
  const float scale = static_cast<float>(image.width) / static_cast<float>(host::Screen::kReferenceWidth);
  // The larger y is the top edge, hence the subtraction from the reference height. One width-based
  // scale serves both axes, so the image must keep the reference proportions; at half width, x 200
  // becomes 100.
  return {std::min(a.x, b.x) * scale, (host::Screen::kReferenceHeight - std::max(a.y, b.y)) * scale,
          std::abs(b.x - a.x) * scale, std::abs(b.y - a.y) * scale};
}

bool GameRun::WaitForScreen(std::string_view unitName, float maxSeconds) {
  // A matching name does not end the wait while the navigator is still busy.
  return StepUntil([&] { return !Juliet::IsAnyBusy() && Juliet::CurrentUnitName() == unitName; }, maxSeconds);
}

bool GameRun::WaitForRetry(float maxSeconds) {
  return StepUntil([&] { return !Juliet::IsAnyBusy() && ButtonLive("RetryButton"); }, maxSeconds);
}
