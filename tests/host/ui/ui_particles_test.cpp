/*
 * Verifies that particles living on a canvas are drawn by the canvas pass, between their
 * neighbours, and do not block touches. The constructor builds the scene; a frame must then be
 * stepped before the burst's particles are there to be counted or drawn. The first test collects
 * the same resting particles at two screen sizes, the second taps through them.
 */
#include <gtest/gtest.h>

#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/ui/ui_particles.h"
#include "ui_fixture.h"

namespace host {
namespace {

// A canvas with a picture, three resting particles and a picture after them, seen by a
// main camera so that the world pass runs too.
class UIParticlesTest : public UIFixture {
 protected:
  UIParticlesTest() {
    SceneObject& cameraObject = Scene().CreateObject("Main Camera");
    cameraObject.SetTag(Camera::kMainCameraTag);
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject.AddComponent<Camera>();

    // Creation order is the sibling order, and so the expected drawing order: red, green, blue.
    AddRect("before", {0, 0}, {300, 300}).Object().AddComponent<UIImage>().SetColor(Color::Red());
    ParticleSettings settings;
    settings.looping = false;
    settings.rateOverTime = 0.0f;
    // One burst of exactly three at time zero. With no speed and no cone radius they all stay on
    // the emitter's centre, so one expected position serves for all three.
    settings.bursts = {{0.0f, 3, 3}};
    settings.startLifetime = 10.0f;
    settings.startSpeed = 0.0f;
    settings.startSize = 20.0f;
    settings.coneRadius = 0.0f;
    settings.startColor = settings.startColorAlt = Color::Green();
    sparks = &AddRect("sparks", {100, 200}, {10, 10}).Object().AddComponent<UIParticleSystem>(settings);
    AddRect("after", {0, 0}, {50, 50}).Object().AddComponent<UIImage>().SetColor(Color::Blue());
  }

  UIParticleSystem* sparks = nullptr;
  DrawListCollector collector;
  DrawList list;
};

TEST_F(UIParticlesTest, TheCanvasDrawsTheParticlesInItsOrderAndTheWorldPassLeavesThemOut) {
  struct ScreenCase {
    Vec2 screen;
    Vec2 center;  // draw-list pixels of the emitter
    float size;
  };
  // At full size the emitter is at (540 + 100, 960 - 200) = (640, 760); at half size positions and
  // particle size halve.
  const ScreenCase cases[] = {{{1080, 1920}, {640, 760}, 20}, {{540, 960}, {320, 380}, 10}};
  engine.StepFrame();
  ASSERT_EQ(sparks->ParticleCount(), 3);
  for (const ScreenCase& each : cases) {
    SCOPED_TRACE(each.screen.x);
    Screen::SetSize(each.screen.x, each.screen.y);
    collector.Collect(Scene(), Screen::Size(), list);
    const auto& commands = list.Commands();
    // Had the world pass taken the particles too, there would be eight commands.
    ASSERT_EQ(commands.size(), 5u) << "two pictures and three particles, each drawn once";
    EXPECT_EQ(std::get<ShapeCommand>(commands[0]).color, Color::Red());
    for (size_t i = 1; i <= 3; ++i) {
      const auto& particle = std::get<ShapeCommand>(commands[i]);
      EXPECT_EQ(particle.color, Color::Green());
      EXPECT_NEAR(particle.box.Center().x, each.center.x, 1e-3f);
      EXPECT_NEAR(particle.box.Center().y, each.center.y, 1e-3f);
      EXPECT_NEAR(particle.box.width, each.size, 1e-3f);
    }
    EXPECT_EQ(std::get<ShapeCommand>(commands[4]).color, Color::Blue());
  }
}

TEST_F(UIParticlesTest, ATouchGoesThroughTheParticlesToTheButtonUnderThem) {
  UIButton& button = AddButton("under", {100, 200}, {200, 200});
  // Puts the button beneath the particles. The two pictures do not reach (100, 200), so only the
  // particles could intercept the tap.
  button.Object().SetSiblingIndex(0);
  engine.StepFrame();
  Tap({100, 200});
  EXPECT_EQ(clicks, "under ");
}

}  // namespace
}  // namespace host
