#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace host {
namespace {

struct ScaleCase {
  Vec2 screen;
  float scale;
  Vec2 canvasSize;
};

TEST(CanvasTest, TheReferenceAreaAlwaysFitsAndTheLongerSideGrows) {
  const ScaleCase cases[] = {
      {{1080, 1920}, 1.0f, {1080, 1920}},
      {{540, 960}, 0.5f, {1080, 1920}},
      {{1080, 2340}, 1.0f, {1080, 2340}},  // a taller phone: more canvas height
      {{1440, 1920}, 1.0f, {1440, 1920}},  // a wider screen: more canvas width
      {{720, 1600}, 0.6666667f, {1080, 2400}},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(Canvas::CanvasSizeFor(c.screen).x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(Canvas::CanvasSizeFor(c.screen).y, c.canvasSize.y, 1e-2f);
  }
}

class LayoutTest : public UIFixture {
 protected:
  // A bar across the top, 200 high, and a 175x100 button 20 units in from the top-right
  // corner inside it.
  void Build() {
    bar = &AddRect("bar", {}, {});
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 200});
    bar->SetAnchoredPosition({0, 0});
    button = &AddRect("corner", {}, {175, 100}, &bar->Object());
    button->SetAnchors({1, 1}, {1, 1});
    button->SetPivot({1, 1});
    button->SetAnchoredPosition({-20, -20});
  }
  RectTransform* bar = nullptr;
  RectTransform* button = nullptr;
};

void ExpectRect(const Rect& actual, Rect expected) {
  EXPECT_NEAR(actual.XMin(), expected.XMin(), 1e-3f);
  EXPECT_NEAR(actual.YMin(), expected.YMin(), 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(LayoutTest, AnchoredRectanglesFollowTheScreenSize) {
  Build();
  // Canvas points: the canvas centre is the origin, so the top edge is at half the height.
  ExpectRect(bar->WorldRect(), Rect::MinMaxRect(-540, 760, 540, 960));
  ExpectRect(button->WorldRect(), Rect::MinMaxRect(345, 840, 520, 940));
  EXPECT_FLOAT_EQ(bar->Width(), 1080);

  Screen::SetSize(1080, 2340);
  engine.StepFrame();  // the canvas notices after the updates
  ExpectRect(bar->WorldRect(), Rect::MinMaxRect(-540, 970, 540, 1170));
  ExpectRect(button->WorldRect(), Rect::MinMaxRect(345, 1050, 520, 1150));
  EXPECT_EQ(button->AnchoredPosition(), (Vec2{-20, -20}));

  Screen::SetSize(720, 1280);  // the reference shape, scaled down: canvas units stay
  engine.StepFrame();
  ExpectRect(button->WorldRect(), Rect::MinMaxRect(345, 840, 520, 940));
  const Vec2 screen = canvas->CanvasToScreen({520, 940});
  EXPECT_NEAR(screen.x, (540 + 520) * 2.0f / 3.0f, 1e-3f);
  EXPECT_NEAR(screen.y, (960 + 940) * 2.0f / 3.0f, 1e-3f);
}

TEST_F(LayoutTest, SizesKeepTheAnchorsAndTransformMovesBecomeAnchoredMoves) {
  Build();
  bar->SetWidth(1000);  // stretched anchors: the size delta takes the difference
  EXPECT_EQ(bar->SizeDelta(), (Vec2{-80, 200}));
  EXPECT_FLOAT_EQ(bar->Width(), 1000);
  button->SetHeight(60);
  EXPECT_EQ(button->SizeDelta(), (Vec2{175, 60}));

  // A tween moving the local position is seen as a move of the anchored position, and
  // survives the next layout.
  Transform& t = button->GetTransform();
  t.SetLocalPosition(t.LocalPosition() + Vec3{-100, 0, 0});
  EXPECT_EQ(button->AnchoredPosition(), (Vec2{-120, -20}));
  Screen::SetSize(1080, 2340);
  engine.StepFrame();
  EXPECT_EQ(button->AnchoredPosition(), (Vec2{-120, -20}));
  // The bar is 1000 wide, so its right edge is at 500; the button's right edge 120 in.
  ExpectRect(button->WorldRect(), Rect::MinMaxRect(205, 1090, 380, 1150));
}

TEST_F(LayoutTest, ARectangleWithoutARectangleParentIsAroundItsPivot) {
  SceneObject& sizer = Scene().CreateObject("sizer");
  sizer.GetTransform().SetPosition({2, 3, 0});
  auto& rect = sizer.AddComponent<RectTransform>();
  rect.SetSizeDelta({1.875f, 1.875f});
  EXPECT_EQ(rect.AnchoredPosition(), (Vec2{2, 3}));
  ExpectRect(rect.WorldRect(), Rect::FromCenter({2, 3}, {1.875f, 1.875f}));
}

}  // namespace
}  // namespace host
