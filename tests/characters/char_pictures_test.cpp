#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "characters/catalogue/char_bij.h"
#include "characters/selection/char_ui_aniscri.h"
#include "characters/selection/char_ui_view.h"
#include "host/capture/render_texture.h"
#include "host/render/sorting_layers.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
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

// A character's picture, as the strip, the gacha, the unlock popup and the share card draw
// it: the pixels, and which of them are the face's dark ink.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct DrawnPicture {
  std::string name;
  std::vector<host::Color32> pixels;
  std::vector<bool> ink;
};

DrawnPicture Draw(host::Scene& scene, IDCharacter id) {
  host::SceneObject& screen = scene.CreateObject("Screen");
  screen.AddComponent<host::Canvas>();
  CharUIView& view = CharUIFactory::Instantiate(scene, id, screen);
  view.Object().GetComponent<host::RectTransform>()->SetAnchoredPosition({0, -600});
  view.Object().GetTransform().SetLocalScale({4, 4, 1});
  host::RenderTexture texture(kWidth, kHeight);
  EXPECT_TRUE(texture.Render(screen, nullptr));
  DrawnPicture drawn{CharBij::GetSkinResourcePath(id), texture.Picture()->Image().pixels, {}};
  for (const host::Color32& pixel : drawn.pixels) drawn.ink.push_back(pixel.r < 90 && pixel.g < 90 && pixel.b < 110);
  scene.DestroyImmediate(screen);
  return drawn;
}

int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

int BodyDistance(const DrawnPicture& a, const DrawnPicture& b) {
  // A point of the body below the face, at the picture's middle: body colour only.
  const size_t at = static_cast<size_t>(kHeight - 1 - 160) * kWidth + kWidth / 2;
  const host::Color32 x = a.pixels[at];
  const host::Color32 y = b.pixels[at];
  return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
}

// Seventy characters are seventy looks: no two share a body colour or a face.
TEST_F(CharPicturesTest, NoTwoCharactersAreDrawnAlike) {
  UnlockCharsModel::me()->GOD_UnlockAllChars();
  std::vector<DrawnPicture> pictures;
  for (IDCharacter id : CharBij::GetAllChars_list()) pictures.push_back(Draw(scene, id));
  ASSERT_EQ(pictures.size(), 70u);
  // A face is some hundreds of ink pixels at this size; a few dozen apart is a different
  // feature, not an edge drawn one pixel over.
  constexpr int kFaceApart = 40;
  constexpr int kColourApart = 36;
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_GT(std::count(pictures[i].ink.begin(), pictures[i].ink.end(), true), 200) << pictures[i].name << " has a face";
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_GE(BodyDistance(pictures[i], pictures[j]), kColourApart) << pictures[i].name << " and " << pictures[j].name;
      EXPECT_GE(Differing(pictures[i].ink, pictures[j].ink), kFaceApart) << pictures[i].name << " and " << pictures[j].name;
    }
  }
}

}  // namespace
