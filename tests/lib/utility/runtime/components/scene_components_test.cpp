/*
 * Runs scene components on a host engine whose time advances only when a test steps it, and checks
 * the transforms, colours, text and pixels they leave behind. A test builds its own engine, adds
 * the component to a scene object, then either steps frames or calls the component directly and
 * reads the result back. The rendering tests go further, from Capture to a texture, or from the
 * scene through a draw list to a backend frame. Screen size, the persistent data path and the
 * DebugHelper log are static and outlive the engine, so tests that depend on them set or clear
 * them first.
 */
#include "lib/utility/runtime/components/scene_components.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/render/gizmo_renderer.h"
#include "host/render/mesh.h"
#include "host/scene/scene_object.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Engine {
namespace {

// The scale is expected straight after AddComponent, before any frame has run. An aspect of
// 1080/1920 = 0.5625 gives 0.5 + 0.5 × 0.5625 = 0.78125 between the two limits, while 1920/1080,
// about 1.78, ends at the upper limit of 1.
TEST(AutoScale, ScalesByAspectAndOnlyWhenItChanges) {
  host::Screen::SetSize(1080, 1920);
  host::Engine engine;
  host::SceneObject& object = engine.GetScene().CreateObject("scaled");
  auto& scale = object.AddComponent<AutoScale>(0.5f, 1.0f);
  EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 0.78125f);
  // A marker value the component would never compute: if it survives the next frame, the component
  // did not write the scale again.
  object.GetTransform().SetLocalScale({9, 9, 9});
  engine.StepFrame();
  EXPECT_EQ(object.GetTransform().LocalScale().x, 9.0f);  // unchanged screen: not set again
  host::Screen::SetSize(1920, 1080);
  engine.StepFrame();
  EXPECT_FLOAT_EQ(scale.CurrentScale(), 1.0f);
  // The screen size is static, so the portrait size is put back for the tests that run later in
  // the same process.
  host::Screen::SetSize(1080, 1920);
}

// Phases last 0.75 s and time moves in steps of 0.25 s, which floats hold exactly. At 0.5 s the
// phase is 0, at 1.0 s it is 1 and at 1.75 s it is 2, so even phases show the background and the
// icon's own colour, and odd ones hide the background and take the reference text's colour.
TEST(ButtonBlink, TintsTheIconEveryOtherPhase) {
  host::Engine engine({.frameSeconds = 0.25f});
  auto& reference = engine.GetScene().CreateObject("ref").AddComponent<host::UIText>();
  reference.SetColor(host::Color::Red());
  // Refers to objects owned by the engine's scene, so it must not outlive the engine. The
  // references are also kept while more objects are created, which needs the scene to leave
  // existing ones where they are.
  struct Blink {
    host::SceneObject& background;
    host::UIImage& icon;
  };
  // Gives each button its own background and icon but the same reference text, so two durations
  // can be compared over the same stretch of time.
  const auto blink = [&](const std::string& name, float duration) {
    host::SceneObject& background = engine.GetScene().CreateObject(name + " bg");
    auto& icon = engine.GetScene().CreateObject(name + " icon").AddComponent<host::UIImage>();
    icon.SetColor(host::Color::White());
    engine.GetScene().CreateObject(name).AddComponent<ButtonBlink>(&background, &icon, &reference, duration);
    return Blink{background, icon};
  };
  const Blink blinking = blink("blink", 0.75f);
  // A blink of no duration has an endless phase, no integer: it keeps the first look.
  const Blink still = blink("still", 0.0f);
  engine.StepSeconds(0.5f);
  EXPECT_TRUE(blinking.background.ActiveSelf());
  EXPECT_EQ(blinking.icon.GetColor(), host::Color::White());
  engine.StepSeconds(0.5f);  // 1.0 s: the second phase
  EXPECT_FALSE(blinking.background.ActiveSelf());
  EXPECT_EQ(blinking.icon.GetColor(), host::Color::Red());
  EXPECT_TRUE(still.background.ActiveSelf());
  EXPECT_EQ(still.icon.GetColor(), host::Color::White());
  engine.StepSeconds(0.75f);  // 1.75 s: back to the first look
  EXPECT_TRUE(blinking.background.ActiveSelf());
}

TEST(DebugHelper, KeepsTheLastFiftyAndEmptiesWhenSwitchedOff) {
  host::Engine engine;
  auto& helper = engine.GetScene().CreateObject("debug").AddComponent<DebugHelper>();
  // The messages are shared by the whole process, so lines logged earlier must go before the count
  // below means anything.
  DebugHelper::ClearLog();
  // Logs 0 to 50, one more than is kept: "0" falls out and "1" becomes the oldest. Messages runs
  // from oldest to newest, while the overlay starts with the newest.
  for (int i = 0; i < 51; ++i) DebugHelper::Log(std::to_string(i));
  ASSERT_EQ(DebugHelper::Messages().size(), 50u);
  EXPECT_EQ(DebugHelper::Messages().front(), "1");
  EXPECT_EQ(helper.OverlayLines().front(), "50");

  // The label's text is looked at after a frame has run, which is when the overlay lines are
  // expected to have reached it.
  engine.StepFrame();
  ASSERT_NE(helper.OverlayLabel(), nullptr);
  EXPECT_EQ(helper.OverlayLabel()->Text().substr(0, 6), "50\n49\n");
  // Follows the text as far as the draw commands: a label could hold the right string and still
  // never be drawn. A text command stores a handle, which the list turns back into a string.
  host::DrawListCollector collector;
  host::DrawList list;
  collector.Collect(engine.GetScene(), host::Screen::Size(), list);
  bool drawn = false;
  for (const auto& command : list.Commands()) {
    if (const auto* text = std::get_if<host::TextCommand>(&command)) drawn = drawn || list.String(text->text).starts_with("50");
  }
  EXPECT_TRUE(drawn);

  // The order of these checks matters. The 50 old messages are still there after Log, and the
  // shared list is found empty once OverlayLines has been asked of the helper that is switched
  // off.
  auto& off = engine.GetScene().CreateObject("off").AddComponent<DebugHelper>(DebugHelper::Options{.disableAllLogs = true});
  DebugHelper::Log("dropped");
  EXPECT_EQ(DebugHelper::Messages().size(), 50u);
  EXPECT_TRUE(off.OverlayLines().empty());
  EXPECT_TRUE(DebugHelper::Messages().empty());
}

TEST(SpriteAnimation, AdvancesWholeFramesAndKeepsTheRest) {
  host::Engine engine;
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // One call of Step and the state it must leave. A tolerance of 0 demands the exact timer value,
  // and a timer that became NaN fails with any tolerance, because no comparison with NaN holds.
  struct Case {
    float rate, frameSeconds;
    int frame;
    float timer, timerTolerance;
  };
  // In the first row a period is 0.1 s, so 0.35 s holds three whole frames and 0.05 s over; three
  // frames on a strip of three lead back to frame 0. That row needs a tolerance because 0.1 has no
  // exact binary form.
  const Case cases[] = {
      {10, 0.35f, 0, 0.05f, 1e-5f},
      // Past the stepped frames the rest is taken at once, landing where stepping would
      // (a period of 1/8 s keeps every value exact): 16000 frames and a half, 16000 mod 3 = 1.
      {8, 2000.0625f, 1, 0.0625f, 0},
      // Rates and frames the frame-by-frame loop would never finish: a frame that lasts
      // for ever, and an endless rate.
      {10, inf, 0, 0, 0},
      {inf, 0.016f, 0, 0, 0},
      // No rate, and no frame time, leave the animation where it is.
      {0, 0.35f, 0, 0, 0},
      {-10, 0.35f, 0, 0, 0},
      {nan, 0.35f, 0, 0, 0},
      {10, 0, 0, 0, 0},
      {10, -0.35f, 0, 0, 0},
      {10, nan, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " frames a second, a frame of " << c.frameSeconds << " s");
    auto& animation = engine.GetScene().CreateObject("anim").AddComponent<SpriteAnimation>(
        std::vector<std::string>{"a", "b", "c"}, c.rate);
    // Step is called directly with the row's own time, so the engine's frame length plays no part.
    animation.Step(c.frameSeconds);
    EXPECT_EQ(animation.Frame(), c.frame);
    EXPECT_NEAR(animation.Timer(), c.timer, c.timerTolerance);
  }
  // 1e10 frames a second: wherever the frame lands, it is one of the three and the rest
  // is less than a period.
  auto& fast = engine.GetScene().CreateObject("fast").AddComponent<SpriteAnimation>(
      std::vector<std::string>{"a", "b", "c"}, 1e10f);
  // 0.016 s at this rate is about 160 million frames, beyond the 16,777,216 up to which a float
  // holds every whole number. The exact frame therefore depends on rounding, and the checks ask
  // for its range instead.
  fast.Step(0.016f);
  EXPECT_GE(fast.Frame(), 0);
  EXPECT_LT(fast.Frame(), 3);
  EXPECT_LT(fast.Timer(), 1e-10f);
}

// A highlight asked for while the zoom runs leaves the size at 0. Two steps of 0.3 s carry the
// zoom to its end, after which the same request takes effect: the first argument becomes the size
// and the second the timer's sustain time.
TEST(TextController, HighlightWaitsForTheZoom) {
  host::Engine engine;
  auto& text = engine.GetScene().CreateObject("text").AddComponent<TextController>();
  text.StartZoom();
  text.StartHighlight(2.0f, 0.4f);
  EXPECT_EQ(text.HighlightSize(), 0.0f);
  text.Step(0.3f);
  text.Step(0.3f);
  text.StartHighlight(2.0f, 0.4f);
  EXPECT_EQ(text.HighlightSize(), 2.0f);
  EXPECT_FLOAT_EQ(text.HighlightTimer().GetSustainTime(), 0.4f);
  EXPECT_FALSE(text.HighlightTimer().isFinished());
}

// Takes one picture from start to finish: the camera's view goes into a texture, the polaroid
// shows a crop of it, a real backend draws the polaroid, and the picture is written to disk. The
// temporary folder is declared first, so it is removed after the engine has gone.
TEST(UICam, CapturesScalesAndWritesWithinTheDataFolder) {
  test_support::TempDir dir;
  host::Application::SetPersistentDataPath(dir.Path());
  host::Screen::SetSize(64, 32);
  host::Engine engine;
  host::SceneObject& cameraObject = engine.GetScene().CreateObject("Main Camera");
  cameraObject.SetTag(host::Camera::kMainCameraTag);
  cameraObject.AddComponent<host::Camera>().SetBackgroundColor(host::Color::Green());

  Texture2D stamp(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) stamp.SetPixel(x, y, host::Color::Red());
  }
  auto& cam = engine.GetScene().CreateObject("cam").AddComponent<UICam>(stamp);
  // The polaroid stands out of view while the picture is taken.
  host::SceneObject& polaroidObject = engine.GetScene().CreateObject("polaroid");
  polaroidObject.GetTransform().SetPosition({1000, 0, 0});
  cam.polaroidRenderer = &polaroidObject.AddComponent<host::MeshRenderer>(host::Mesh::Quad({100, 100}));
  cam.cameraScene = cameraObject.GetComponent<host::Camera>();
  // Before the first Capture there is no picture, so writing must report failure and must not
  // leave an empty file behind.
  EXPECT_FALSE(cam.WriteCapture("early.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "early.png"));

  cam.Capture();
  ASSERT_NE(cam.RenderTarget(), nullptr);
  // The crop is square in pixels: 0.33 × 64 and 0.66 × 32 are both 21.12. Each offset is half of
  // what remains, (1 − 0.33) / 2 = 0.335 and (1 − 0.66) / 2 = 0.17, which centres it.
  EXPECT_FLOAT_EQ(cam.TextureScale().x, 0.33f);
  EXPECT_FLOAT_EQ(cam.TextureScale().y, 0.66f);
  EXPECT_FLOAT_EQ(cam.TextureOffset().x, 0.335f);
  EXPECT_FLOAT_EQ(cam.TextureOffset().y, 0.17f);
  EXPECT_GT(cam.RenderTarget()->GetPixel(10, 10).g, 0.9f);

  // The polaroid shows the picture, a centred square of it.
  const host::MeshRenderer& polaroid = *cam.polaroidRenderer;
  EXPECT_EQ(polaroid.Texture(), cam.PictureName());
  EXPECT_EQ(polaroid.TextureScale(), cam.TextureScale());
  EXPECT_EQ(polaroid.TextureOffset(), cam.TextureOffset());
  // The polaroid comes into view only now, and the background turns blue after the picture was
  // taken. Green in the middle of the frame can then come from nowhere but the captured texture.
  polaroidObject.GetTransform().SetPosition({0, 0, 0});
  cameraObject.GetComponent<host::Camera>()->SetBackgroundColor(host::Color::Blue());
  host::SdlBackendOptions options;
  options.width = 64;
  options.height = 32;
  auto backend = host::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  host::DrawListCollector collector;
  host::DrawList list;
  collector.Collect(engine.GetScene(), host::Screen::Size(), list);
  backend->Draw(list);
  host::FrameImage shown;
  ASSERT_TRUE(backend->CaptureFrame(shown));
  EXPECT_GT(shown.At(32, 16).g, 200) << "the captured green, not the blue behind";
  EXPECT_LT(shown.At(32, 16).b, 60) << "nor an untextured white";

  EXPECT_TRUE(cam.WriteCapture("shot.png"));
  EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
  host::LogCapture capture;
  // A name that climbs out with ".." and an absolute path are both refused, since captures may be
  // written only below the persistent data path.
  EXPECT_FALSE(cam.WriteCapture("../escape.png"));
  EXPECT_FALSE(cam.WriteCapture("/tmp/escape.png"));
  host::Screen::SetSize(1080, 1920);
  host::Application::SetPersistentDataPath({});
}

// Puts the screen back as the test found it, also when an assertion ends the test early.
struct RestoreScreen {
  int width = host::Screen::Width();
  int height = host::Screen::Height();
  ~RestoreScreen() { host::Screen::SetSize(width, height); }
};

// Builds the picture up in three captures: without cameras, with the interface camera alone, and
// with both. The two cameras look at places 1000 units apart, so a colour in the picture tells
// which camera drew it.
TEST(UICam, TheInterfaceCameraDrawsOverTheSceneCamera) {
  // Declared before SetSize because it records the screen size when it is constructed. As the
  // first local it is also destroyed last, after the engine.
  const RestoreScreen restore;
  host::Screen::SetSize(40, 20);
  host::Engine engine;
  host::Scene& scene = engine.GetScene();
  host::Camera& sceneCamera = scene.CreateObject("scene camera").AddComponent<host::Camera>();
  sceneCamera.SetBackgroundColor(host::Color::Green());
  // The interface camera looks far off, where only a red panel stands, on blue.
  host::SceneObject& uiObject = scene.CreateObject("ui camera");
  uiObject.GetTransform().SetPosition({1000, 0, 0});
  host::Camera& uiCamera = uiObject.AddComponent<host::Camera>();
  uiCamera.SetBackgroundColor(host::Color::Blue());
  host::SceneObject& panel = scene.CreateObject("panel");
  panel.GetTransform().SetPosition({1000, 0, 1});
  panel.AddComponent<host::MeshRenderer>(host::Mesh::Quad({2, 2})).SetColor(host::Color::Red());

  auto& cam = scene.CreateObject("cam").AddComponent<UICam>();
  cam.Capture();
  EXPECT_EQ(cam.RenderTarget(), nullptr) << "no camera, no picture";
  cam.cameraUI = &uiCamera;
  cam.Capture();
  ASSERT_NE(cam.RenderTarget(), nullptr);
  // On its own the interface camera fills the picture with its blue background. Once there is a
  // scene camera, that background must give way to the scene's green, and only the red panel stays
  // on top.
  EXPECT_GT(cam.RenderTarget()->GetPixel(1, 1).b, 0.9f) << "the interface camera alone";
  cam.cameraScene = &sceneCamera;
  cam.Capture();
  const Texture2D& picture = *cam.RenderTarget();
  EXPECT_GT(picture.GetPixel(1, 1).g, 0.9f) << "the scene where the interface drew nothing";
  EXPECT_LT(picture.GetPixel(1, 1).b, 0.1f);
  EXPECT_GT(picture.GetPixel(20, 10).r, 0.9f) << "the interface's panel over the scene";
  EXPECT_LT(picture.GetPixel(20, 10).g, 0.1f);
}

// A factor of 1 must keep size and colours. With a factor of 2, pixel (3,2) samples the source at
// (1.5, 1), so its red is the mean of 0.5 and the 0 of the untouched neighbour, 0.25.
TEST(UICam, BilinearScaleByOneIsACopy) {
  Texture2D source(3, 2);
  source.SetPixel(1, 1, {0.5f, 0.25f, 1.0f, 1.0f});
  const Texture2D copy = UICam::ScaleTextureBilinear(source, 1.0f);
  ASSERT_EQ(copy.Width(), 3);
  ASSERT_EQ(copy.Height(), 2);
  EXPECT_EQ(copy.GetPixel(1, 1), source.GetPixel(1, 1));
  const Texture2D doubled = UICam::ScaleTextureBilinear(source, 2.0f);
  EXPECT_EQ(doubled.Width(), 6);
  EXPECT_NEAR(doubled.GetPixel(3, 2).r, 0.25f, 1e-6f);  // halfway between (1,1) and (2,1)
  // Factors with no size to scale to give an empty picture, not a cast of a non-number.
  for (const float f : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const Texture2D none = UICam::ScaleTextureBilinear(source, f);
    EXPECT_EQ(none.Width(), 0) << f;
    EXPECT_EQ(none.Height(), 0) << f;
  }
}

// Channels are limited to 0 to 1 before they become bytes: 2.0 gives 255, −1.0 gives 0, and 0.5 ×
// 255 = 127.5 is rounded up to 128. One negative side is enough to leave the texture without
// pixels.
TEST(Texture2DTest, SizesAndChannelsAtTheEdges) {
  // A negative size is no size; a channel that is not a number is written as 0.
  const Texture2D negative(-3, 2);
  EXPECT_EQ(negative.Width(), 0);
  EXPECT_TRUE(negative.ToFrame().pixels.empty());
  Texture2D picture(2, 1);
  picture.SetPixel(0, 0, {std::numeric_limits<float>::quiet_NaN(), 2.0f, -1.0f, 0.5f});
  const host::Color32 written = picture.ToFrame().pixels[0];
  EXPECT_EQ(written.r, 0);
  EXPECT_EQ(written.g, 255);
  EXPECT_EQ(written.b, 0);
  EXPECT_EQ(written.a, 128);
}

// A speed of 8 over a frame of 0.2 s gives a turn of 1.6, more than the whole way. It has to stop
// at the target direction and not swing past it.
TEST(CameraLookAtTarget, TurnsFullyWhenTheAmountExceedsOne) {
  host::Engine engine({.frameSeconds = 0.2f});
  host::SceneObject& target = engine.GetScene().CreateObject("target");
  target.GetTransform().SetPosition({10, 0, 0});
  host::SceneObject& eye = engine.GetScene().CreateObject("eye");
  auto& look = eye.AddComponent<Pemdra::CameraLookAtTarget>(8.0f);
  engine.StepFrame();
  // SetTarget turns the eye at once: the direction is checked before another frame has run.
  look.SetTarget(&target);
  EXPECT_NEAR((eye.GetTransform().Forward() - host::Vec3{1, 0, 0}).Magnitude(), 0.0f, 1e-4f);
  target.GetTransform().SetPosition({0, 0, 10});
  engine.StepFrame();
  EXPECT_NEAR((eye.GetTransform().Forward() - host::Vec3{0, 0, 1}).Magnitude(), 0.0f, 1e-4f);
}

TEST(CameraLookAtTarget, DrawsADashedGizmoTowardsItsTargetOnly) {
  host::Engine engine;
  host::SceneObject& eye = engine.GetScene().CreateObject("eye");
  eye.GetTransform().SetPosition({1, 2, 3});
  auto& look = eye.AddComponent<Pemdra::CameraLookAtTarget>();
  // Without a target there is nothing to point at, so the pass must yield no segments.
  host::GizmoPass::Run(engine.GetScene());
  EXPECT_TRUE(host::GizmoPass::Segments().empty());

  host::SceneObject& target = engine.GetScene().CreateObject("target");
  // One unit from the eye along x. The dashes cover 1 to 1.25 and 1.5 to 1.75, and the last
  // quarter up to the target is a gap.
  target.GetTransform().SetPosition({2, 2, 3});
  look.SetTarget(&target);
  host::GizmoPass::Run(engine.GetScene());
  const auto dashes = host::GizmoPass::Segments();
  ASSERT_EQ(dashes.size(), 2u);  // a quarter long, a quarter apart, over one unit
  EXPECT_NEAR(dashes[0].a.x, 1.0f, 1e-5f);
  EXPECT_NEAR(dashes[0].b.x, 1.25f, 1e-5f);
  EXPECT_NEAR(dashes[1].a.x, 1.5f, 1e-5f);
  EXPECT_NEAR(dashes[1].b.x, 1.75f, 1e-5f);
  EXPECT_FLOAT_EQ(dashes[1].b.y, 2.0f);
}

}  // namespace
}  // namespace Kovra::Engine
