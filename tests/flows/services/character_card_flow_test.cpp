#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scene/game_scene.h"
#include "characters/catalogue/char_bij.h"
#include "characters/selection/char_sel_screen.h"
#include "characters/selection/char_ui_view.h"
#include "characters/selection/selection_strip.h"
#include "characters/unlock/unlock_chars_model.h"
#include "registry/pg_sig.h"
#include "host/scene/scene_object.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "services/share/share_from_char_selection_screen.h"
#include "tests/flows/main_road/game_run.h"

namespace {

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool Decode(const std::filesystem::path& file, Decoded& out) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return false;
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(out.width) * 4);
  }
  SDL_FreeSurface(rgba);
  return true;
}

// Dark pixels (the name's colour on the pale card) in a band of rows.
int DarkPixels(const Decoded& image, int fromRow, int toRow) {
  int dark = 0;
  for (int y = fromRow; y < toRow; ++y) {
    for (int x = 0; x < image.width; ++x) dark += image.At(x, y)[0] < 120 && image.At(x, y)[1] < 120;
  }
  return dark;
}

std::filesystem::path Find(const std::filesystem::path& folder, const std::string& name) {
  if (!std::filesystem::exists(folder)) return {};
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == name) return entry.path();
  }
  return {};
}

void OpenSelection(GameRun& run) {
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered() && run.ButtonLive("CharSelButton"); }, 5.0f));
  ASSERT_TRUE(run.TapButton("CharSelButton"));
  ASSERT_TRUE(run.WaitForScreen("CharSelScreenUnit"));
  run.StepSeconds(0.3f);
}

// The selection screen's Share draws the selected character's card, writes it to the
// outbox as a picture and shares it with the text naming the character; the button
// answers again once the share sheet was asked for.
TEST(CharacterCardFlowTest, SelectionShareWritesTheCardOfTheSelectedCharacter) {
  GameRun run;
  // Only a character won (not one open from the start) has the Share button.
  const IDCharacter shared = CharBij::GetCharsUnlockableByGachine_list().front();
  UnlockCharsModel::me()->UnlockChar(shared);
  OpenSelection(run);
  auto* strip = run.Scene().FindFirstActive<ScrollToSelectedCharView>();
  ASSERT_NE(strip, nullptr);
  strip->ScrollTo(shared);
  ASSERT_TRUE(run.StepUntil([&] { return CharSelector::me()->currentSelectedChar == shared; }, 3.0f));
  // The button pops in once the selection has settled.
  host::SceneObject* holder = run.Scene().FindObjectByName("ShareHolder", true);
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(run.StepUntil([&] { return holder->GetTransform().LocalScale().x >= 1.0f; }, 3.0f));
  ASSERT_TRUE(run.ButtonLive("ShareSelectedCharButton"));
  ASSERT_TRUE(run.TapButton("ShareSelectedCharButton"));
  run.Step(3);
  EXPECT_EQ(app::ReadGameSummary().sharesWritten, 1);
  EXPECT_TRUE(run.ButtonLive("ShareSelectedCharButton"));
  host::SceneObject* area = run.Scene().FindObjectByName("CharacterCardArea", true);
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->ActiveSelf()) << "the card never shows on the screen";

  const std::filesystem::path outbox = run.DataDirectory() / "outbox";
  const std::filesystem::path card = Find(outbox, ShareFromCharSelectionScreen::CardFileName);
  ASSERT_FALSE(card.empty()) << "the card is in the outbox";
  std::ifstream json(card.parent_path() / "share.json");
  const nlohmann::json item = nlohmann::json::parse(json, nullptr, false);
  ASSERT_TRUE(item.is_object());
  EXPECT_EQ(item.value("text", ""), ShareFromCharSelectionScreen::ShareText(shared));
  EXPECT_NE(item.value("text", "").find(CharBij::GetCharGPName(shared)), std::string::npos);

  Decoded image;
  ASSERT_TRUE(Decode(card, image)) << IMG_GetError();
  EXPECT_EQ(image.width, 1080);
  EXPECT_EQ(image.height, 1080);
  const uint8_t* corner = image.At(5, 5);
  int unlike = 0;
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    unlike += std::abs(image.rgba[i] - corner[0]) + std::abs(image.rgba[i + 1] - corner[1]) > 60;
  }
  EXPECT_GT(unlike, 1080 * 1080 / 20) << "the character is drawn on the card";
  // The name sits in a band near the top; above it and at the sides there is only card.
  EXPECT_GT(DarkPixels(image, 120, 240), 500) << "the name is drawn";
  EXPECT_EQ(DarkPixels(image, 0, 100), 0);
}

// The card takes each character's look: the watch's clock hands, its own bottom place,
// no separate face for a body that holds it; a share without a callback calls nothing.
TEST(CharacterCardFlowTest, CardFollowsTheSharedCharacter) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  auto* card = run.Scene().FindFirstActive<ShareFromCharSelectionScreen>();
  ASSERT_NE(card, nullptr);
  host::SceneObject& holder = run.Scene().CreateObject("Pictures");
  struct Case {
    IDCharacter id;
    bool faceIncluded;
    float clockScale;
    float bottomY;
  };
  const Case cases[] = {{IDCharacter::TheWatch, false, 1.0f, -3.26f * 40.0f},
                        {IDCharacter::Lumivar, false, 0.0f, -3.31f * 40.0f},
                        {IDCharacter::Dog, true, 0.0f, -3.29f * 40.0f},
                        {IDCharacter::Biscotto, false, 0.0f, -3.13f * 40.0f}};
  int shares = app::ReadGameSummary().sharesWritten;
  for (const Case& c : cases) {
    SCOPED_TRACE(CharBij::GetCharGPName(c.id));
    CharUIView& view = CharUIFactory::Instantiate(run.Scene(), c.id, holder);
    view.FaceIncluded = c.faceIncluded;
    pgSIG::UI().ShareUnlockedChar.Fire(&view, nullptr);
    EXPECT_EQ(card->charName->Text(), CharBij::GetCharGPName(c.id));
    EXPECT_EQ(card->charBody->GetColor(), view.body->GetColor());
    EXPECT_EQ(card->charFace->Enabled(), !c.faceIncluded);
    EXPECT_FLOAT_EQ(card->clockHands->GetTransform().LocalScale().x, c.clockScale);
    EXPECT_FLOAT_EQ(card->charBottom->Object().GetComponent<host::RectTransform>()->AnchoredPosition().y, c.bottomY);
    run.Step(2);
    EXPECT_EQ(app::ReadGameSummary().sharesWritten, ++shares);
  }
}

}  // namespace
