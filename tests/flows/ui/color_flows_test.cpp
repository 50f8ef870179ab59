/*
 * Plays from home into a run and checks that what is painted on screen follows its source, the
 * palette or the worn skin. Each source is changed, the game is stepped so the setters can react,
 * and the component's colour is compared with what the source gives now, so no colour values are
 * written here. The home screen is checked first, because the zones are looked for only once a
 * game has started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "registry/types/id_character.h"
#include "characters/skins/character_skin_model.h"
#include "characters/skins/skin_world_color.h"
#include "registry/pg_sig.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "tests/flows/ui/ui_flows.h"
#include "ui/colors/color_category.h"
#include "ui/colors/color_tuning_manager.h"
#include "ui/colors/skin_world_color_setters.h"
#include "ui/colors/tuning_color_setters.h"

namespace {

using ui_flows::UiFlows;

bool SameHue(host::Color a, host::Color b) {
  // Each channel may differ by less than 0.0001, and alpha is ignored, so a faded element still
  // matches its colour.
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

class ColorFlows : public UiFlows {
 protected:
  host::Color FaceOf(const char* button) {
    const host::SceneObject* object = Scene().FindObjectByName(button, true);
    // The face is the button's first child; putting another child before it would make this read
    // the wrong object.
    return object->Child(0).GetComponent<host::UIImage>()->GetColor();
  }
  // The inner sprite of a zone on the road now.
  const host::SpriteRenderer* ZoneBody() {
    // Gives null while no zone is active, so callers wait for one first.
    for (const auto* setter : Scene().FindAllActive<SpriteSkinWorldColorSetterView>()) {
      if (setter->skinWorldColor == SkinWorldColor::PlatformBody) return setter->GetComponent<host::SpriteRenderer>();
    }
    return nullptr;
  }
  host::Color SkinBody() { return CharacterSkinModel::me()->Colors()->GetColor(SkinWorldColor::PlatformBody); }
};

// The buttons and texts take the picked palette candidate and change with the pick; the
// zones take the worn skin's platform colours and change with the skin.
TEST_F(ColorFlows, ThePaletteRepaintsTheButtonsAndTheSkinRepaintsTheZones) {
  ReturningPlayer();
  // A fatal failure inside the helper returns only from the helper; the wrapper stops the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(ReachHome());
  auto* manager = Scene().FindFirstActive<ColorTuningManager>();
  ASSERT_NE(manager, nullptr);
  const std::optional<host::Color> first = manager->Holder().GetColor(ColorCategory::FirstUpperButton);
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(SameHue(FaceOf("OptionsButton"), *first));

  // Set directly on the manager; the two steps give the setters time to repaint.
  manager->pickedCandidate = 1;
  Step(2);
  const std::optional<host::Color> second = manager->Holder().GetColor(ColorCategory::FirstUpperButton);
  ASSERT_TRUE(second.has_value());
  // If both candidates shared this colour, the checks below would pass without any repaint.
  EXPECT_FALSE(SameHue(*first, *second));
  EXPECT_TRUE(SameHue(FaceOf("OptionsButton"), *second));
  EXPECT_TRUE(SameHue(FaceOf("StatsButton"), *second)) << "every common button";
  const std::optional<host::Color> text = manager->Holder().GetColor(ColorCategory::GenericText);
  ASSERT_TRUE(text.has_value());
  const auto texts = Scene().FindAllActive<TextTuningColorSetterView>();
  // An empty list would let the loop pass without checking anything.
  ASSERT_FALSE(texts.empty());
  for (const auto* setter : texts) EXPECT_TRUE(SameHue(setter->myText->GetColor(), *text));
  const std::optional<host::Color> score = manager->Holder().GetColor(ColorCategory::ScoreText);
  ASSERT_TRUE(score.has_value());
  EXPECT_TRUE(
      SameHue(Scene().FindObjectByName("ScoreText", true)->GetComponent<host::TextRenderer>()->GetColor(), *score));

  ASSERT_NO_FATAL_FAILURE(StartGame());
  ASSERT_TRUE(StepUntil([&] { return ZoneBody() != nullptr; }, 3.0f));
  EXPECT_TRUE(SameHue(ZoneBody()->GetColor(), SkinBody()));

  // The rings, pooled and hidden ones included, take the palette's outline colour.
  const std::optional<host::Color> outline = manager->Holder().GetColor(ColorCategory::PlatformContorno);
  ASSERT_TRUE(outline.has_value());
  const auto rings = Scene().FindAllActive<ShockwaveColorTuningSetter>();
  ASSERT_FALSE(rings.empty());
  for (const auto* ring : rings) EXPECT_TRUE(SameHue(ring->mySprite->GetColor(), *outline));

  // A copy of the old colour, since SkinBody() reads the worn skin anew at each call.
  const host::Color before = SkinBody();
  pgSIG::GP().ChangeCharSkin.Fire(IDCharacter::Pineapple);
  // Waits for the skin's colours to change first; the step after it lets the zone's setter apply
  // them.
  ASSERT_TRUE(StepUntil([&] { return !SameHue(SkinBody(), before); }, 2.0f)) << "another skin, other colours";
  Step();
  // The zone is looked up again, as the one checked earlier may have left the road.
  EXPECT_TRUE(SameHue(ZoneBody()->GetColor(), SkinBody()));
}

}  // namespace
