#include <gtest/gtest.h>

#include <algorithm>

#include "characters/selection/char_ui_aniscri.h"
#include "characters/selection/char_ui_view.h"
#include "host/render/sorting_layers.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "navigation/juliet.h"
#include "tests/characters/economy_fixture.h"

namespace {

using State = Transit::State;

class CharPicturesTest : public EconomyFixture {
 protected:
  host::TweenService tweens{engine};
  host::Scene& scene = engine.GetScene();
};

// Every renderer below the picture, a hidden one too, takes the layer; a renderer beside
// it keeps its own.
TEST_F(CharPicturesTest, ChangingAPicturesSortingLayersMovesEveryRendererBelowIt) {
  host::SceneObject& holder = scene.CreateObject("Holder");
  CharUIView& view = CharUIFactory::Instantiate(scene, IDCharacter::Default, holder);
  auto& clock = scene.CreateObject("Clock", &view.Object()).AddComponent<host::SpriteRenderer>();
  host::SceneObject& hands = scene.CreateObject("Hands", &clock.Object());
  auto& handsRenderer = hands.AddComponent<host::SpriteRenderer>();
  hands.SetActive(false);
  auto& beside = scene.CreateObject("Beside", &holder).AddComponent<host::SpriteRenderer>();

  view.ChangeSortingLayers(host::SortingLayers::kAbovePopup);
  EXPECT_EQ(clock.SortingLayerId(), host::SortingLayers::kAbovePopup);
  EXPECT_EQ(handsRenderer.SortingLayerId(), host::SortingLayers::kAbovePopup);
  EXPECT_EQ(beside.SortingLayerId(), host::SortingLayers::kDefault);
}

// Home's picture pops away when home is left for a screen other than the game, and is
// whole again once that screen is shown; other changes leave it alone.
TEST_F(CharPicturesTest, AHomePicturePopsAwayWhenHomeIsLeftForAScreenOtherThanTheGame) {
  Juliet::Reinitialize();
  host::SceneObject& picture = scene.CreateObject("Picture");
  scene.CreateObject("Aniscri").AddComponent<CharUIAniscri>().character = &picture;
  const struct {
    IDUI current;
    IDUI next;
    bool popsAway;
  } changes[] = {
      {IDUI::M::S1Home, IDUI::M::S6CharSel, true},
      {IDUI::M::S1Home, IDUI::M::S5Options, true},
      {IDUI::M::S1Home, IDUI::M::S2GP, false},
      {IDUI::M::S5Options, IDUI::M::S1Home, false},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.next.Value());
    Juliet::TransitionEvent().Raise(Transit(change.current, change.next, State::S1_CurrentWillBeHided));
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
      engine.StepFrame();
      largest = std::max(largest, picture.GetTransform().LocalScale().x);
    }
    EXPECT_FLOAT_EQ(picture.GetTransform().LocalScale().x, change.popsAway ? 0.0f : 1.0f);
    EXPECT_GT(largest, change.popsAway ? 1.05f : 0.99f) << "it swells before it goes";
    Juliet::TransitionEvent().Raise(Transit(change.current, change.next, State::S9_NextHasBeenShown));
    EXPECT_EQ(picture.GetTransform().LocalScale(), host::Vec3::One());
  }
}

}  // namespace
