/*
 * Checks what a player sees on the real scene in three ways. One test captures two frames around a
 * change beneath a popup and compares their pixels, one works out from scene settings whether the
 * result text, the offer rows and the lower panel keep apart, and one compares particle colours
 * with the skin's before and after a change of skin. Each begins with WaitForHome, so the scene
 * has settled before anything is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "characters/skins/character_skin_model.h"
#include "registry/pg_sig.h"
#include "gameplay/effects/char_grow_anim_view.h"
#include "gameplay/effects/char_tail_views.h"
#include "gameplay/effects/juice_char_cut_anim_view.h"
#include "host/backend/sdl_backend.h"
#include "host/device/screen.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/render/particle_system.h"
#include "host/render/text_renderer.h"
#include "meta/rils/rils_graphic_manager_view.h"
#include "meta/rils/views/rils_row_views.h"
#include "tests/flows/main_road/game_run.h"
#include "ui/screens/lose_screen_inf_unit.h"

// What a player sees of the screens' layout and colours, checked on the real scene.
namespace {


// Alpha is left out: two pixels that differ in nothing else count as the same.
bool SamePixel(host::Color32 a, host::Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Pixels of a box given in canvas units around the canvas centre (the reference
// resolution), `inset` units in from its edges, that differ between two frames.
int DifferencesInBox(const host::FrameImage& a, const host::FrameImage& b, host::Vec2 size, float inset) {
  // One scale, taken from the width, serves both directions, so the frame must have the
  // proportions of the reference resolution. A size of 820 by 560 with an inset of 40 covers 370
  // units to each side of the centre and 240 above and below it.
  const float scale = static_cast<float>(a.width) / static_cast<float>(host::Screen::kReferenceWidth);
  const int left = static_cast<int>((host::Screen::kReferenceWidth / 2.0f - size.x / 2 + inset) * scale);
  const int right = static_cast<int>((host::Screen::kReferenceWidth / 2.0f + size.x / 2 - inset) * scale);
  const int top = static_cast<int>((host::Screen::kReferenceHeight / 2.0f - size.y / 2 + inset) * scale);
  const int bottom = static_cast<int>((host::Screen::kReferenceHeight / 2.0f + size.y / 2 - inset) * scale);
  int different = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) different += SamePixel(a.At(x, y), b.At(x, y)) ? 0 : 1;
  }
  return different;
}

int Differences(const host::FrameImage& a, const host::FrameImage& b) {
  int different = 0;
  // Walks both frames by the first one's pixel count, so they must be of the same size.
  for (size_t i = 0; i < a.pixels.size(); ++i) different += SamePixel(a.pixels[i], b.pixels[i]) ? 0 : 1;
  return different;
}

void WaitForHome(GameRun& run) {
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  // A live button alone is not enough; home must also have finished entering, so that captures and
  // measurements do not catch it on its way in.
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
}

TEST(PlayerScreens, APopupHidesWhatLiesBeneathItsPanel) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  GameRun run;
  WaitForHome(run);
  // The back key on home asks before quitting; its panel covers the title and character.
  run.Runtime().GetInput().Injector().PressBack();
  run.StepSeconds(1.0f);
  ASSERT_TRUE(run.ButtonLive("QuitNoButton"));
  const host::FrameImage overHome = run.Capture(*backend);

  // Whatever changes beneath the popup may show around its panel, never through it.
  host::SceneObject* home = run.Scene().FindObjectByName("HomeScreen", true);
  ASSERT_NE(home, nullptr);
  // Shrinks home's first child to nothing while the popup stays up, so that the two captures
  // differ only in what lies beneath.
  home->Child(0).GetTransform().SetLocalScale(host::Vec3::Zero());
  const host::FrameImage overNothing = run.Capture(*backend);

  constexpr host::Vec2 kQuitPanel{820, 560};
  // Guards the check that follows: if the change altered no pixel anywhere, finding none inside
  // the panel would prove nothing.
  EXPECT_GT(Differences(overHome, overNothing), 0) << "the change beneath should show beside the panel";
  // The 40 units of inset keep the comparison off the panel's edge, where what lies beneath may
  // show.
  EXPECT_EQ(DifferencesInBox(overHome, overNothing, kQuitPanel, 40.0f), 0);
}

TEST(PlayerScreens, TheResultOfAGameStaysClearOfEveryOfferRowSlotAndOfTheLowerPanel) {
  GameRun run;
  WaitForHome(run);
  const host::Camera* camera = host::Camera::Main();
  const host::SceneObject* feedback = run.Scene().FindObjectByName("ParkFeedback", true);
  const auto* slots = run.Scene().FindFirstActive<RilsYSetterView>();
  const auto* panel = run.Scene().FindFirstActive<LoseScreenInfUnit>();
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(feedback, nullptr);
  ASSERT_NE(slots, nullptr);
  ASSERT_NE(panel, nullptr);
  const auto* text = feedback->GetComponent<host::TextRenderer>();
  ASSERT_NE(text, nullptr);

  // All in screen pixels from the bottom, the screen at the reference resolution, where
  // a canvas unit is a pixel and the canvas centre is the screen's.
  const host::Vec2 screen = host::Screen::Size();
  // The text's lower edge is found in world units, half its size below its position, and only then
  // turned into screen pixels, where y grows upwards.
  const float textBottom =
      camera->WorldToScreenPoint(feedback->GetTransform().Position() - host::Vec3{0, text->Size() / 2, 0}, screen).y;
  const float rowHalf = RILSGraphicManagerView::InForce().rilsHeight / 2;
  const float centre = screen.y / 2;
  // Takes the extremes of the three slots instead of relying on the order of Up, Center and
  // Bottom; half a row's height then leads from a slot's centre to the row's edge.
  const float highestRowTop = centre + std::max({slots->Up, slots->Center, slots->Bottom}) + rowHalf;
  const float lowestRowBottom = centre + std::min({slots->Up, slots->Center, slots->Bottom}) - rowHalf;
  constexpr float kPanelHeight = 400;
  // YposShown is the panel's centre when shown, so its top lies 400 / 2 = 200 above that.
  const float panelTop = centre + panel->YposShown + kPanelHeight / 2;

  EXPECT_GT(textBottom, highestRowTop) << "the result text must not sit under the first row";
  EXPECT_GT(lowestRowBottom, panelTop) << "the last row must not sit under the Retry panel";
}

// Sets alpha to 1 on both sides of a comparison, so that an effect's own transparency does not
// count as a different colour.
host::Color Rgb(host::Color color) { return {color.r, color.g, color.b, 1}; }

// The cut's juice and the growth's star must start in the platform's edge colour, the trail in its
// body colour. The emitters are found by their place among the children, so reordering those
// children breaks the lookup.
void ExpectEffectsFollow(const host::Scene& scene, const ICharSkinWorldColors& skin) {
  const host::Color edge = Rgb(skin.GetColor(SkinWorldColor::PlatformEdge));
  const host::Color body = Rgb(skin.GetColor(SkinWorldColor::PlatformBody));
  auto* juice = scene.FindFirstActive<JuiceCharCutAnimView>();
  auto* tail = scene.FindFirstActive<CharTailAnimAdapterView>();
  auto* grow = scene.FindFirstActive<CharGrowAnimView>();
  ASSERT_TRUE(juice != nullptr && tail != nullptr && grow != nullptr && grow->GrowParticle.Get() != nullptr);

  const auto* cut = juice->Object().Child(0).GetComponent<host::ParticleSystem>();
  const auto* trail = tail->GetComponentInChildren<host::ParticleSystem>();
  // The growth's first star emitter comes after its two square emitters.
  const auto* star = grow->GrowParticle.Get()->Object().Child(2).GetComponent<host::ParticleSystem>();
  ASSERT_TRUE(cut != nullptr && trail != nullptr && star != nullptr);
  EXPECT_EQ(Rgb(cut->Settings().startColor), edge);
  EXPECT_EQ(Rgb(trail->Settings().startColor), body);
  EXPECT_EQ(Rgb(star->Settings().startColor), edge);
}

TEST(PlayerScreens, TheCharactersEffectsTakeTheColoursOfTheSkinItWears) {
  GameRun run;
  WaitForHome(run);
  const CharacterSkinModel* model = CharacterSkinModel::me();
  ASSERT_NE(model->Colors(), nullptr);
  ExpectEffectsFollow(run.Scene(), *model->Colors());
  const host::Color before = model->Colors()->GetColor(SkinWorldColor::PlatformEdge);

  pgSIG::GP().ChangeCharSkin.Fire(IDCharacter::Anguria);
  run.StepSeconds(0.5f);
  ASSERT_NE(model->Colors(), nullptr);
  // The new skin must differ in its edge colour, or the second check would also pass with effects
  // still in the old colours. The colours are fetched from the model again, as the change may have
  // replaced them.
  ASSERT_NE(model->Colors()->GetColor(SkinWorldColor::PlatformEdge), before) << "a skin of other colours";
  ExpectEffectsFollow(run.Scene(), *model->Colors());
}

}  // namespace
