/*
 * Changes the worn character through the signal the game listens to, then photographs home and
 * play and counts the pixels in the body colour. The expected colour comes from the same skin data
 * the game uses, so a repainted skin needs no change here. Each picture must hold a body of the
 * chosen colour and none of the default one, which catches a skin that was added without replacing
 * the old.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "characters/catalogue/char_bij.h"
#include "characters/skins/char_skin_loader.h"
#include "characters/skins/skin_template.h"
#include "host/backend/sdl_backend.h"
#include "host/render/trail_renderer.h"
#include "host/resources/resources.h"
#include "registry/pg_sig.h"
#include "tests/flows/main_road/game_run.h"

// The character a player chose is the one that stands at home and walks in play.
namespace {

// Rounds each channel to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. If the skin cannot be
// loaded, the look is read from an empty document.
host::Color32 BodyColourOf(IDCharacter id) {
  const auto data =
      host::Resources::LoadJson(std::string(CharSkinLoader::SkinsFolder) + CharBij::GetSkinResourcePath(id));
  const host::Color body = SkinTemplate::ReadLook(data.value_or(nlohmann::json())).body;
  const auto channel = [](float value) { return static_cast<uint8_t>(value * 255.0f + 0.5f); };
  return {channel(body.r), channel(body.g), channel(body.b), 255};
}

int PixelsNear(const host::FrameImage& image, host::Color32 colour) {
  // Every channel must lie within the tolerance by itself: for a red of 100, 104 still counts and
  // 105 does not. Alpha is not compared.
  constexpr int kTolerance = 4;
  int near = 0;
  for (const host::Color32& pixel : image.pixels) {
    near += std::abs(pixel.r - colour.r) <= kTolerance && std::abs(pixel.g - colour.g) <= kTolerance &&
                    std::abs(pixel.b - colour.b) <= kTolerance
                ? 1
                : 0;
  }
  return near;
}

TEST(WornSkin, TheChosenCharacterStandsAtHomeAndWalksInPlayInItsOwnLook) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  // A body is some thousands of pixels; a stray pixel of a like colour is not a body.
  constexpr int kBody = 2000;
  const host::Color32 defaultBody = BodyColourOf(IDCharacter::Default);
  for (IDCharacter chosen : {IDCharacter::TheMoney, IDCharacter::Anguria}) {
    GameRun run;
    ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
    ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
    pgSIG::GP().ChangeCharSkin.Fire(chosen);
    run.StepSeconds(0.5f);
    const host::Color32 body = BodyColourOf(chosen);
    const host::FrameImage home = run.Capture(*backend);
    EXPECT_GT(PixelsNear(home, body), kBody) << CharBij::GetSkinResourcePath(chosen) << " at home";
    EXPECT_LT(PixelsNear(home, defaultBody), kBody) << "the default body at home";

    run.Tap();
    ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
    run.StepSeconds(1.0f);
    const host::FrameImage play = run.Capture(*backend);
    EXPECT_GT(PixelsNear(play, body), kBody) << CharBij::GetSkinResourcePath(chosen) << " in play";
    EXPECT_LT(PixelsNear(play, defaultBody), kBody) << "the default body in play";
    const auto* trail = run.Scene().FindObjectByName("Trail", true)->GetComponent<host::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    const auto channel = [](float value) { return static_cast<uint8_t>(value * 255.0f + 0.5f); };
    // Both sides went through the same rounding to a byte, so they can be compared exactly. Green
    // alone is checked.
    EXPECT_EQ(channel(trail->StartColor().g), body.g) << "the trail behind it is of its colour";
  }
}

}  // namespace
