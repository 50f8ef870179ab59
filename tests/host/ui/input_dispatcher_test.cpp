#include <gtest/gtest.h>

#include "host/ui/mask.h"
#include "host/ui/scroll_view.h"
#include "host/ui/ui_text.h"
#include "ui_fixture.h"

namespace host {
namespace {

class InputDispatcherTest : public UIFixture {};

TEST_F(InputDispatcherTest, ATapClicksOnlyTheTopMostButtonUnderIt) {
  AddButton("Options", {0, 0}, {300, 300});
  AddButton("Play", {100, 0}, {300, 300});  // a later sibling: drawn over Options
  RectTransform& label = AddRect("label", {100, 0}, {300, 300});
  label.Object().AddComponent<UIText>("Play");  // not a touch target: passes touches on

  Tap({100, 0});   // where both overlap
  Tap({-120, 0});  // only Options here
  Tap({400, 400});  // nothing
  EXPECT_EQ(clicks, "Play Options ");
}

TEST_F(InputDispatcherTest, AButtonScaledAwayTakesNoTouch) {
  AddButton("Play", {0, 0}, {300, 300});
  UIButton& hidden = AddButton("Resume", {0, 0}, {300, 300});  // drawn over Play
  hidden.GetTransform().SetLocalScale({0, 0, 1});
  Tap({0, 0});
  EXPECT_EQ(clicks, "Play ");
}

TEST_F(InputDispatcherTest, APressMustStartAndEndOnTheSameLiveButton) {
  AddButton("Left", {-300, 0}, {200, 200});
  UIButton& right = AddButton("Right", {300, 0}, {200, 200});
  input.Injector().TouchDown(At({-300, 0}));
  input.Injector().TouchUp(At({300, 0}));
  engine.StepFrames(2);

  right.SetInteractable(false);
  Tap({300, 0});
  // A blocker over everything, such as a transparent full-screen image, takes the taps.
  AddButton("Left2", {-300, 300}, {200, 200});
  RectTransform& blocker = AddRect("blocker", {}, {1080, 1920});
  blocker.Object().AddComponent<UIImage>().SetColor(Color::Clear());
  Tap({-300, 300});
  EXPECT_EQ(clicks, "");
  EXPECT_EQ(dispatcher->Raycast(At({0, 0}))->Object().Name(), "blocker");
}

TEST_F(InputDispatcherTest, ASwitchedOffDispatcherDeliversNothing) {
  AddButton("Play", {0, 0}, {300, 300});
  dispatcher->SetEnabled(false);
  Tap({0, 0});
  EXPECT_EQ(clicks, "");

  // A press under way when the dispatcher goes off does not click after it comes back.
  dispatcher->SetEnabled(true);
  input.Injector().TouchDown(At({0, 0}));
  engine.StepFrame();
  dispatcher->SetEnabled(false);
  engine.StepFrame();
  dispatcher->SetEnabled(true);
  input.Injector().TouchUp(At({0, 0}));
  engine.StepFrame();
  EXPECT_EQ(clicks, "");

  Tap({0, 0});
  EXPECT_EQ(clicks, "Play ");
}

TEST_F(InputDispatcherTest, ButtonsArePressedByNameThroughTheTouchPath) {
  AddButton("Retry", {200, -400}, {175, 100});
  EXPECT_TRUE(dispatcher->TapButton("Retry"));
  EXPECT_FALSE(dispatcher->TapButton("Missing"));
  engine.StepFrames(2);
  EXPECT_EQ(clicks, "Retry ");
  EXPECT_EQ(UIButton::FindByName(Scene(), "Retry")->Object().Name(), "Retry");
}

class ScrollTest : public UIFixture {
 protected:
  // A 600x400 masked viewport holding a 600x1200 column whose top starts at the
  // viewport's top, with a button near the column's top.
  ScrollTest() {
    viewport = &AddRect("viewport", {0, 0}, {600, 400});
    viewport->Object().AddComponent<UIImage>();
    viewport->Object().AddComponent<Mask>();
    scroll = &viewport->Object().AddComponent<ScrollView>();
    content = &AddRect("content", {}, {600, 1200}, &viewport->Object());
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    AddButton("Row", {0, 550}, {600, 100}, &content->Object());  // centred 50 below the column's top
  }
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  ScrollView* scroll = nullptr;
};

TEST_F(ScrollTest, ADragMovesTheContentAndCancelsTheClick) {
  input.Injector().TouchDown(At({0, 150}));
  engine.StepFrame();
  for (float y = 150; y <= 350; y += 50) {
    input.Injector().TouchMove(At({0, y}));
    engine.StepFrame();
  }
  input.Injector().TouchUp(At({0, 350}));
  engine.StepFrame();
  EXPECT_EQ(clicks, "");
  // The finger's travel once the drag began (the first move starts it), plus the glide.
  EXPECT_GE(scroll->ContentPosition().y, 150.0f);

  // The glide slows and stops; the content never leaves the viewport uncovered.
  engine.StepFrames(300);
  EXPECT_EQ(scroll->Velocity(), Vec2{});
  EXPECT_LE(scroll->ContentPosition().y, 800.0f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f - scroll->ContentPosition().y / 800.0f, 1e-4f);
}

TEST_F(ScrollTest, TouchesOutsideTheMaskDoNotReachTheContent) {
  scroll->SetContentPosition({0, -400});  // pushed too far down: clamped back
  engine.StepFrame();
  EXPECT_EQ(scroll->ContentPosition(), (Vec2{0, 0}));
  Tap({0, 150});  // the row is at the viewport's top: a click
  EXPECT_EQ(clicks, "Row ");

  scroll->SetNormalizedPosition({0, 0.5f});  // the row is now 400 above the viewport's top
  engine.StepFrame();
  EXPECT_NEAR(scroll->ContentPosition().y, 400.0f, 1e-3f);
  Tap({0, 550});
  EXPECT_EQ(clicks, "Row ");
}

}  // namespace
}  // namespace host
