/*
 * Checks that screens slide, stagger, stack and animate in and out as their transitions promise,
 * up to reading drawn pixels. In most tests a getter builds a transition, which flips the screen's
 * showing flag at once; Begin then starts it and Tick moves time on, so positions can be compared
 * at known moments. Show and Hide called directly jump to the end state within the call.
 * Composites and stacks combine the transitions of several movers, so their tests depend on the
 * flag and on the same start and end places that a single mover uses.
 */
#include "lib/utility/runtime/transitions/screen_transitioner.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/backend/sdl_backend.h"
#include "host/errors/exceptions.h"
#include "host/device/screen.h"
#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "lib/utility/runtime/transitions/composite_transition.h"
#include "tests/lib/utility/runtime/transitions/transition_fixture.h"
#include "tests/support/temp_dir.h"

namespace Kovra::Utils::X7782::Trans {
namespace {

class ScreenTransitionerTest : public TweenFactoryFixture {
 protected:
  // Uses one offset for both the start of a show and the end of a hide, so a mover rests at `at`
  // and hides at `at + showOffset`. Durations keep their default, and the expected positions in
  // these tests count on that being 0.5 s.
  MoveScreenTransitioner& AddMover(const std::string& name, host::Vec3 at, host::Vec3 showOffset,
                                   host::SceneObject* parent = nullptr) {
    host::SceneObject& object = Scene().CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(at);
    auto& mover = object.AddComponent<MoveScreenTransitioner>();
    mover.SetShowStartOffset(showOffset);
    mover.SetHideEndOffset(showOffset);
    return mover;
  }
};

// The hide built here is never begun, yet the flag already says hidden and a second hide comes
// back as a NullTransition. Building a transition and dropping it therefore still changes the
// state.
TEST_F(ScreenTransitionerTest, StateFlipsWhenATransitionIsBuilt) {
  auto& mover = AddMover("a", {1, 2, 0}, {5, 0, 0});
  // A new mover counts as showing, so there is nothing to show.
  EXPECT_TRUE(std::dynamic_pointer_cast<NullTransition>(mover.GetShowTransition(false)));
  auto hide = mover.GetHideTransition(false);
  EXPECT_FALSE(std::dynamic_pointer_cast<NullTransition>(hide));
  EXPECT_FALSE(mover.Showing());
  EXPECT_TRUE(std::dynamic_pointer_cast<NullTransition>(mover.GetHideTransition(false)));
}

TEST_F(ScreenTransitionerTest, HideDeactivatesAfterItsTweenAndShowRestores) {
  auto& mover = AddMover("a", {1, 2, 0}, {5, 0, 0});
  mover.SetTemporarilyDisableChildButtonsWhileHidden(true);
  auto& button = Scene().CreateObject("button", &mover.Object()).AddComponent<ScreenTransitionerButton>();
  mover.GetHideTransition(false)->Begin();
  EXPECT_TRUE(button.TemporarilyDisabled());
  // Halfway through the hide the object must still be active; it is switched off only once the
  // full 0.5 s has run.
  Tick(0.25f);
  EXPECT_TRUE(mover.Object().ActiveSelf());
  Tick(0.25f);
  EXPECT_FALSE(mover.Object().ActiveSelf());
  // Resting x of 1 plus the offset of 5.
  EXPECT_NEAR(mover.Object().GetTransform().LocalPosition().x, 6.0f, 1e-4f);

  mover.Show();  // instant: activated and back at the resting place inside the call
  EXPECT_TRUE(mover.Object().ActiveSelf());
  EXPECT_EQ(mover.Object().GetTransform().LocalPosition(), (host::Vec3{1, 2, 0}));
  EXPECT_FALSE(button.TemporarilyDisabled());
}

TEST_F(ScreenTransitionerTest, ButtonsIgnoreClicksWhileBlockedUnlessForced) {
  auto& button = Scene().CreateObject("b").AddComponent<ScreenTransitionerButton>();
  int clicks = 0;
  // Only the address of this tag is handed over, so its value plays no part.
  static constexpr char kTag = 0;
  button.Clicked().Add(ScreenTransitionerButton::ButtonEvent::Handler::FromCallable(
      &clicks, &kTag, [&](ScreenTransitionerButton&, const ScreenTransitionerButton::ButtonEventArgs&) { ++clicks; }));
  button.SetTemporarilyDisabled(true);
  button.OnClick();
  button.Click(false);
  EXPECT_EQ(clicks, 0);
  // The button is still disabled here, so the single click counted comes from forcing alone.
  button.Click(true);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScreenTransitionerTest, HideOnStartHidesBeforeTheFirstFrame) {
  auto& mover = AddMover("a", {0, 0, 0}, {5, 0, 0});
  mover.SetHideOnStart(true);
  engine.StepFrame();
  EXPECT_FALSE(mover.Showing());
  EXPECT_FALSE(mover.Object().ActiveSelf());
}

TEST_F(ScreenTransitionerTest, StaggeredCompositePlacesAllAtOnceAndStartsThemApart) {
  host::SceneObject& root = Scene().CreateObject("root");
  std::vector<MoveScreenTransitioner*> movers;
  for (int i = 0; i < 3; ++i) movers.push_back(&AddMover("m" + std::to_string(i), {0, 0, 0}, {1, 0, 0}, &root));
  auto& composite = root.AddComponent<CompositeScreenTransitioner>();
  // Runs after the movers have been created under the root, and is expected to leave all three as
  // the composite's children.
  composite.Reset();
  ASSERT_EQ(composite.Children().size(), 3u);
  composite.SetCompositionType(CompositeScreenTransitioner::CompositionType::Stagger);
  composite.Hide();
  for (auto* mover : movers) EXPECT_FALSE(mover->Showing());

  // Building the show already puts each mover at its offset, so one that is still waiting for its
  // turn does not appear at its resting place.
  auto show = composite.GetShowTransition(false);
  for (auto* mover : movers) EXPECT_FLOAT_EQ(mover->Object().GetTransform().LocalPosition().x, 1.0f);
  show->Begin();
  Tick(0.1f);  // the first has run 0.1 s of its 0.5 s; the second's wait ended, the third waits
  // 0.1 s of 0.5 s is a fifth of the way from 1 to 0, which leaves 0.8.
  EXPECT_NEAR(movers[0]->Object().GetTransform().LocalPosition().x, 0.8f, 1e-5f);
  EXPECT_TRUE(show->IsBegan());
  EXPECT_NEAR(movers[2]->Object().GetTransform().LocalPosition().x, 1.0f, 1e-5f);
  Tick(0.1f);
  EXPECT_LT(movers[1]->Object().GetTransform().LocalPosition().x, 1.0f);
  EXPECT_LT(movers[2]->Object().GetTransform().LocalPosition().x, 1.0f);  // its wait of 0.2 s just ended
  // The last mover sets off at about 0.2 s and needs 0.5 s, so the whole show is over at about 0.7
  // s.
  Tick(0.1f, 6);
  EXPECT_TRUE(show->IsFinished());

  composite.SetCompositionType(CompositeScreenTransitioner::CompositionType::Serial);
  auto hide = composite.GetHideTransition(false);
  hide->Begin();
  Tick(0.25f);  // reverse order: the last one goes first
  // Half of the last mover's 0.5 s has passed, taking it from 0 to 0.5, while the first has not
  // left 0.
  EXPECT_NEAR(movers[2]->Object().GetTransform().LocalPosition().x, 0.5f, 1e-5f);
  EXPECT_NEAR(movers[0]->Object().GetTransform().LocalPosition().x, 0.0f, 1e-5f);
}

TEST_F(ScreenTransitionerTest, StackPushesAndPopsScreens) {
  host::SceneObject& root = Scene().CreateObject("stack");
  auto& stack = root.AddComponent<ScreenTransitionerStack>();
  auto& a = AddMover("A", {0, 0, 0}, {1, 0, 0}, &root);
  auto& b = AddMover("B", {0, 0, 0}, {1, 0, 0}, &root);
  // New movers count as showing, so B has to be hidden first for the push to have something to
  // show.
  b.Hide();
  stack.PushScreen(a)->Begin();
  auto push = std::dynamic_pointer_cast<ParallelTransition>(stack.PushScreen(b));
  ASSERT_TRUE(push);
  // One transition hides A and the other shows B. Both flags have flipped before Begin is called.
  EXPECT_EQ(push->Transitions().size(), 2u);
  EXPECT_FALSE(a.Showing());
  EXPECT_TRUE(b.Showing());
  push->Begin();
  Tick(0.5f);

  auto pop = std::dynamic_pointer_cast<ParallelTransition>(stack.PopScreen());
  ASSERT_TRUE(pop);
  EXPECT_FALSE(b.Showing());
  EXPECT_TRUE(a.Showing());
  EXPECT_EQ(stack.Peek(), &a);

  // The pop was never begun, but A's flag says showing, so clearing the stack still yields a real
  // hide.
  EXPECT_FALSE(std::dynamic_pointer_cast<NullTransition>(stack.ClearStack()));
  EXPECT_EQ(stack.Peek(), nullptr);
  EXPECT_THROW(stack.PopScreen(), System::InvalidOperationException);
}

TEST_F(ScreenTransitionerTest, SerialPushHidesTheOldScreenBeforeShowingTheNew) {
  host::SceneObject& root = Scene().CreateObject("stack");
  auto& stack = root.AddComponent<ScreenTransitionerStack>();
  stack.SetCompositionType(CompositeScreenTransitioner::CompositionType::Serial);
  auto& a = AddMover("A", {0, 0, 0}, {2, 0, 0}, &root);
  auto& b = AddMover("B", {0, 0, 0}, {2, 0, 0}, &root);
  b.Hide();
  stack.PushScreen(a)->Begin();
  stack.PushScreen(b)->Begin();
  Tick(0.25f);
  // A is halfway to its offset of 2. Run in parallel, B would have moved by now as well.
  EXPECT_NEAR(a.Object().GetTransform().LocalPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(b.Object().GetTransform().LocalPosition().x, 2.0f, 1e-5f);  // still waiting at its offset
}

TEST_F(ScreenTransitionerTest, BackButtonOnAnEmptyStackWarnsInsteadOfThrowing) {
  host::SceneObject& root = Scene().CreateObject("stack");
  auto& stack = root.AddComponent<ScreenTransitionerStack>();
  host::SceneObject& buttonObject = Scene().CreateObject("back");
  auto& button = buttonObject.AddComponent<ScreenTransitionerButton>();
  // Sits on the same object as the button, whose click reaches the stack through it. Popping an
  // empty stack directly throws, whereas this route logs a warning.
  buttonObject.AddComponent<StackButton>(nullptr, &stack);
  host::LogCapture capture;
  button.Click(false);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Stack empty."));
}

TEST_F(ScreenTransitionerTest, AnimationTransitionerDrivesItsClipsByTime) {
  host::SceneObject& object = Scene().CreateObject("animated");
  auto& animator = object.AddComponent<host::ClipAnimator>();
  // Each clip lasts 3 s but its transition takes one second, so clip time is scaled to the
  // transition rather than played at its own speed.
  auto in = std::make_shared<host::AnimationClip>("In", 3.0f);
  in->LocalMove("", {0, -10, 0}, {0, 0, 0}, 0.0f, 3.0f);
  auto out = std::make_shared<host::AnimationClip>("Out", 3.0f);
  out->LocalMove("", {0, 0, 0}, {0, 10, 0}, 0.0f, 3.0f);
  animator.AddState("In", in).AddState("Out", out);
  auto& transitioner = object.AddComponent<AnimationScreenTransitioner>();
  transitioner.SetAnimationController(&animator);
  transitioner.SetShowClip(in);
  transitioner.SetHideClip(out, true);
  auto hide = transitioner.GetHideTransition(false);
  hide->Begin();  // reversed: from the clip's end back to its start, over one second
  Tick(0.25f);
  // A quarter of the way back through the reversed clip is 2.25 s of 3 s, where y is 10 * 0.75 =
  // 7.5.
  EXPECT_NEAR(object.GetTransform().LocalPosition().y, 7.5f, 1e-4f);
  Tick(0.75f);
  EXPECT_TRUE(hide->IsFinished());
  EXPECT_FALSE(object.ActiveSelf());
  transitioner.Show();  // instant: the show clip's end pose at once
  EXPECT_NEAR(object.GetTransform().LocalPosition().y, 0.0f, 1e-4f);
  EXPECT_TRUE(object.ActiveSelf());
}

// Draws the scene offscreen while a screen slides in from the left and reads the pixels.
TEST_F(ScreenTransitionerTest, MoveTransitionDrawsTheScreenPartWayMidTransition) {
  constexpr int kSize = 200;
  host::Screen::SetSize(kSize, kSize);
  host::SceneObject& cameraObject = Scene().CreateObject("Main Camera");
  cameraObject.SetTag(host::Camera::kMainCameraTag);
  cameraObject.GetTransform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<host::Camera>();  // 10 world units tall: 20 pixels per unit
  camera.SetBackgroundColor(host::Color::Blue());

  // Tweens now follow the engine's frames, so StepSeconds moves the panel and no Tick is needed.
  TweenFactory::Instance()->SetDefaultTweenClock(TweenFactory::GetClockByName("Frame"));
  auto& mover = AddMover("panel", {0, 0, 0}, {-6, 0, 0});
  mover.SetShowDuration(1.0f);
  mover.Object().GetTransform().SetLocalScale({3, 3, 1});
  mover.Object()
      .AddComponent<host::SpriteRenderer>(host::Sprite::Shape("panel", host::ShapeKind::Rectangle, {100, 100}))
      .SetColor(host::Color::Red());
  mover.Hide();
  mover.GetShowTransition(false)->Begin();
  engine.StepSeconds(0.5f);
  const float x = mover.Object().GetTransform().Position().x;
  // Half of the one-second slide from -6 to 0. At 6 units a second, the tolerance of 0.15 allows
  // for 0.025 s of frame rounding.
  EXPECT_NEAR(x, -3.0f, 0.15f);

  host::SdlBackendOptions options;
  options.width = kSize;
  options.height = kSize;
  auto backend = host::SdlBackend::Create(options);
  ASSERT_NE(backend, nullptr);
  host::DrawListCollector collector;
  host::DrawList list;
  collector.Collect(Scene(), host::Screen::Size(), list);
  backend->Draw(list);
  host::FrameImage image;
  ASSERT_TRUE(backend->CaptureFrame(image));
  // World x of 0 is pixel column 100, so a panel at -3 has its centre near column 40. Column 150
  // lies at world x 2.5, to the right of the panel, and shows the background.
  const int centre = static_cast<int>(100 + x * 20);
  const host::Color32 panel = image.At(centre, 100);
  const host::Color32 background = image.At(150, 100);
  EXPECT_GT(panel.r, 200);
  EXPECT_LT(panel.b, 50);
  EXPECT_LT(background.r, 50);
  EXPECT_GT(background.b, 200);

  test_support::TempDir dir;
  // When the variable is set, the picture is written to that path; otherwise it goes into the
  // temporary directory.
  const char* wanted = std::getenv("LIB_RUNTIME_TRANSITION_PNG");
  const std::filesystem::path path = wanted != nullptr ? std::filesystem::path(wanted) : dir / "transition.png";
  EXPECT_TRUE(backend->SaveScreenshot(path));
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace Kovra::Utils::X7782::Trans
