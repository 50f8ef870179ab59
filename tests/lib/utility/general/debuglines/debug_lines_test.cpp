/*
 * Drives the debug line manager and the collider overlay through real frames and checks both the
 * stored lines and the resulting pixels. The fixture puts the manager on the main camera; its
 * Frame helper steps the engine, collects the scene into a draw list, draws that through the SDL
 * backend and reads the image back. The tests add lines directly or let the collider component add
 * them, then look at the pixels or at the manager's lists. Key state, screen size and the
 * development flag are global to the process, so they outlive a single test.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "host/backend/sdl_backend.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/input/keyboard.h"
#include "host/log/log.h"
#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "lib/utility/general/debuglines/debug_draw_line_in_game_manager.h"

namespace Kovra::Utils::X32556 {
namespace {

using host::Color;
using host::Color32;

constexpr int kWidth = 240;
constexpr int kHeight = 160;

// Compares within 8 steps per channel, so small rounding in the renderer passes. Alpha is not
// compared.
bool Near(Color32 actual, Color32 expected) {
  return std::abs(actual.r - expected.r) <= 8 && std::abs(actual.g - expected.g) <= 8 &&
         std::abs(actual.b - expected.b) <= 8;
}

// A main camera at the origin with orthographic size 5 on a 240x160 screen: 16 pixels per
// world unit, the world origin at pixel (120, 80), and the debug lines drawn offscreen.
class DebugLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Application::SetDevelopmentBuild(true);
    host::Screen::SetSize(kWidth, kHeight);
    host::SceneObject& cameraObject = engine.GetScene().CreateObject("Main Camera");
    cameraObject.SetTag(host::Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<host::Camera>().SetBackgroundColor(Color::Black());
    manager = &DebugDrawLineInGameManager::Spawn(cameraObject);
    host::SdlBackendOptions options;
    options.width = kWidth;
    options.height = kHeight;
    backend = host::SdlBackend::Create(options);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the backend pointer is not
    // dereferenced when null.
    ASSERT_NE(backend, nullptr);
  }
  void TearDown() override {
    engine.GetScene().Clear();
    host::Application::SetDevelopmentBuild(false);
  }

  // Hands back a reference to the one image member, which the next call overwrites. Checks on a
  // frame must therefore come before the next Frame(). The order inside matters too: the step
  // updates the components, and collecting reads the state they leave.
  const host::FrameImage& Frame() {
    engine.StepFrame();
    collector.Collect(engine.GetScene(), host::Screen::Size(), list);
    backend->Draw(list);
    EXPECT_TRUE(backend->CaptureFrame(image));
    return image;
  }

  host::Engine engine;
  DebugDrawLineInGameManager* manager = nullptr;
  std::unique_ptr<host::SdlBackend> backend;
  host::DrawListCollector collector;
  host::DrawList list;
  host::FrameImage image;
};

TEST_F(DebugLinesTest, LinesDrawOverTheWorldNewestFirstAndScreenLinesLast) {
  // A grey square under the lines shows that they draw after the world.
  host::SceneObject& square = engine.GetScene().CreateObject("square");
  square.AddComponent<host::SpriteRenderer>(host::Sprite::Shape("square", host::ShapeKind::Rectangle, {64, 64}))
      .SetColor(Color::Gray());
  engine.StepFrame();
  EXPECT_TRUE(DebugDrawLineInGameManager::IsInstanceValid());
  EXPECT_EQ(manager->Material()->shader, DebugDrawLineInGameManager::kDefaultShader);

  // With 16 pixels per unit this runs from x = 120 - 112 = 8 to 232 along row 80.
  manager->DrawLine({-7.0f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f}, Color::Red());                   // older
  // x = -2.5 lands at 120 - 40 = 80, the edge between columns 79 and 80, and the tests sample
  // column 79. The last argument is a lifetime in seconds.
  manager->DrawLine({-2.5f, -4.0f, 0.0f}, {-2.5f, 4.0f, 0.0f}, Color::Green(), 10.0f);        // newer
  // Coordinates here are fractions of the screen: 0.75 * 240 = 180, and 0.1 to 0.9 of 160 gives
  // rows 16 to 144.
  manager->DrawLineOrtho({0.75f, 0.1f, 0.0f}, {0.75f, 0.9f, 0.0f}, Color::Blue());            // screen space

  const host::FrameImage& frame = Frame();
  struct Case {
    const char* what;
    int x;
    int y;
    Color32 expected;
  };
  // Each point isolates one layer or one crossing. Lines are drawn newest first, so the older red
  // line ends up on top of the green one at (79, 80).
  for (const Case& c : {Case{"world line over the square", 120, 80, {255, 0, 0, 255}},
                        Case{"older line over the newer where they cross", 79, 80, {255, 0, 0, 255}},
                        Case{"newer line", 79, 40, {0, 255, 0, 255}},
                        Case{"screen line over the world line", 180, 80, {0, 0, 255, 255}},
                        Case{"screen line", 180, 30, {0, 0, 255, 255}},
                        Case{"square", 118, 75, {128, 128, 128, 255}},
                        Case{"background", 20, 20, {0, 0, 0, 255}}}) {
    const Color32 actual = frame.At(c.x, c.y);
    EXPECT_TRUE(Near(actual, c.expected)) << c.what << " at (" << c.x << ", " << c.y << ") is " << int(actual.r)
                                          << "," << int(actual.g) << "," << int(actual.b);
  }
  if (const char* out = std::getenv("VEMTO_DEBUG_LINES_PNG")) backend->SaveScreenshot(out);

  // Lines without a lifetime showed for their frame; the one with a lifetime stays on.
  EXPECT_EQ(manager->WorldLines().size(), 1u);
  EXPECT_TRUE(manager->OrthoLines().empty());
  // Refers to the same image as the frame above, now refilled: the blue line has gone and the
  // green one remains.
  const host::FrameImage& next = Frame();
  EXPECT_TRUE(Near(next.At(180, 30), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(next.At(79, 40), {0, 255, 0, 255}));
  // Uses up the 10 second lifetime of the green line, so the following frame drops it.
  engine.StepSeconds(10.0f);
  Frame();
  EXPECT_TRUE(manager->WorldLines().empty());
}

TEST_F(DebugLinesTest, ColliderDiagonalShowsWhileF12IsHeld) {
  host::SceneObject& box = engine.GetScene().CreateObject("box");
  box.GetTransform().SetPosition({2.0f, 1.0f, 0.0f});
  auto& collider = box.AddComponent<host::BoxCollider2D>();
  collider.SetSize({2.0f, 2.0f});
  auto& debug = box.AddComponent<DebugColliderInGame>();
  // The component does not look up the collider here; it is assigned by hand before the first
  // step.
  debug.m_collider = &collider;

  engine.StepFrame();
  EXPECT_TRUE(manager->WorldLines().empty());
  host::Keyboard::SetHeld(host::Key::F12, true);
  engine.StepFrame();
  ASSERT_EQ(manager->WorldLines().size(), 1u);
  // Centre (2, 1) with size 2 by 2 spans x from 1 to 3 and y from 0 to 2, and the line joins the
  // lowest corner to the highest.
  EXPECT_EQ(manager->WorldLines()[0].m_start, (host::Vec3{1.0f, 0.0f, 0.0f}));
  EXPECT_EQ(manager->WorldLines()[0].m_end, (host::Vec3{3.0f, 2.0f, 0.0f}));
  // Drawn and gone every frame, so holding the key does not pile lines up.
  Frame();
  // StepFrame alone left one line stored. Frame() steps again with the key still down, and its
  // drawing pass then empties the list.
  EXPECT_TRUE(manager->WorldLines().empty());

  host::LogCapture log;
  // F12 is still held, so the component reaches its collider and reports the missing one.
  debug.m_collider = nullptr;
  engine.StepFrame();
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "m_collider == null"));
  // Releases the key because held keys are global and would carry over into later tests.
  host::Keyboard::SetHeld(host::Key::F12, false);
}

TEST(DebugColliderWithoutManagerTest, HoldingF12DoesNothing) {
  host::Engine engine;
  auto& debug = engine.GetScene().CreateObject("box").AddComponent<DebugColliderInGame>();
  (void)debug;
  host::LogCapture log;
  host::Keyboard::SetHeld(host::Key::F12, true);
  engine.StepFrame();
  host::Keyboard::SetHeld(host::Key::F12, false);
  // The collider is not set here either, yet no error is logged: without a manager the component
  // stays silent.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_FALSE(DebugDrawLineInGameManager::IsInstanceValid());
}

}  // namespace
}  // namespace Kovra::Utils::X32556
