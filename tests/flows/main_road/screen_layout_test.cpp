#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/backend/sdl_backend.h"
#include "host/loc/localization.h"
#include "host/render/draw_list_collector.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/input_dispatcher.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_view.h"
#include "tests/flows/main_road/screen_walk.h"

// On every screen and in every language a text keeps to its box, as drawn: a word too
// long for it is drawn smaller, never broken, and no text runs into another text or into
// a button it is not a label on.
namespace {

constexpr std::array<std::string_view, 8> kLanguages{
    "English", "Italian", "German", "French", "Spanish (Spain)", "Portuguese (Brazil)", "Russian", "Polish"};
// Glyph boxes are whole output pixels; rounding may put an edge that far out.
constexpr float kSlack = 2.0f;

struct DrawnText {
  std::string text;
  host::Rect box;
  host::Rect drawn;
  bool beneathDimming;
};

struct Face {
  std::string button;
  host::Rect box;
};

bool Overlap(const host::Rect& a, const host::Rect& b) {
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width && a.y + kSlack < b.y + b.height &&
         b.y + kSlack < a.y + a.height;
}

bool Inside(const host::Rect& inner, const host::Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack && inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The UI texts of the frame as the back end draws them. A shade over the whole canvas
// dims what came before it: those texts are beneath a popup or a panel.
std::vector<DrawnText> TextsOf(const host::DrawList& list, host::SdlBackend& backend) {
  std::vector<DrawnText> texts;
  const host::Vec2 canvas = list.CanvasSize();
  for (const host::DrawCommand& command : list.Commands()) {
    if (const auto* shade = std::get_if<host::ShapeCommand>(&command)) {
      const bool whole = shade->box.x <= 0 && shade->box.y <= 0 && shade->box.x + shade->box.width >= canvas.x &&
                         shade->box.y + shade->box.height >= canvas.y;
      if (whole && shade->color.a >= 0.5f) {
        for (DrawnText& text : texts) text.beneathDimming = true;
      }
      continue;
    }
    const auto* text = std::get_if<host::TextCommand>(&command);
    if (text == nullptr || !text->fit || text->box.width < 1.0f || text->box.height < 1.0f) continue;
    const std::optional<host::Rect> drawn = backend.PlaceText(list, *text);
    // Panels waiting off the canvas are not in sight.
    const host::Rect sight{0, 0, canvas.x, canvas.y};
    if (drawn && Overlap(*drawn, sight)) texts.push_back({std::string(list.String(text->text)), text->box, *drawn, false});
  }
  return texts;
}

bool Within(const host::SceneObject& object, const host::SceneObject& ancestor) {
  for (const host::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

// The faces of the buttons a finger reaches at their centres, in the draw list's pixels.
std::vector<Face> FacesOf(GameRun& run) {
  std::vector<Face> faces;
  auto* dispatcher = run.Scene().FindFirstActive<host::InputDispatcher>();
  if (dispatcher == nullptr) return faces;
  for (const host::UIButton* button : run.Scene().FindAllActive<host::UIButton>()) {
    const host::SceneObject* face = button->Object().FindChild("Face");
    const auto* image = face != nullptr ? face->GetComponent<host::UIImage>() : nullptr;
    const host::Canvas* canvas = host::Canvas::Of(button->Object());
    const std::optional<host::Vec2> centre = host::InputDispatcher::ScreenPointOf(*button);
    if (image == nullptr || !image->IsActiveAndEnabled() || image->GetColor().a <= 0.0f || canvas == nullptr || !centre) {
      continue;
    }
    const host::UIGraphic* hit = dispatcher->Raycast(*centre);
    if (hit == nullptr || !Within(hit->Object(), button->Object())) continue;
    const host::Rect box = host::UIView(*canvas).BoxOf(*face->GetComponent<host::RectTransform>()).box;
    if (box.width >= 1.0f && box.height >= 1.0f) faces.push_back({button->Object().Name(), box});
  }
  return faces;
}

TEST(ScreenLayout, EveryTextKeepsToItsBoxAndClearOfTheOthersInEveryLanguage) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  for (std::string_view language : kLanguages) {
    WalkTheScreens(language, [&](GameRun& run, std::string_view screen) {
      run.Runtime().SetCollectDrawLists(true);
      run.Step();
      const host::DrawList& list = run.Runtime().Render()->Frame();
      backend->Draw(list);
      const std::vector<DrawnText> texts = TextsOf(list, *backend);
      const std::vector<Face> faces = FacesOf(run);
      run.Runtime().SetCollectDrawLists(false);
      for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& a = texts[i];
        const std::string where = std::string(language) + ", " + std::string(screen) + ": '" + a.text + "'";
        EXPECT_TRUE(Inside(a.drawn, a.box)) << where << " leaves its box";
        if (a.beneathDimming) continue;
        for (size_t j = i + 1; j < texts.size(); ++j) {
          if (texts[j].beneathDimming) continue;
          EXPECT_FALSE(Overlap(a.drawn, texts[j].drawn)) << where << " runs into '" << texts[j].text << "'";
        }
        for (const Face& face : faces) {
          if (Inside(a.drawn, face.box)) continue;  // a label on the button
          EXPECT_FALSE(Overlap(a.drawn, face.box)) << where << " runs into " << face.button;
        }
      }
    });
  }
  host::Localization::Shared().SetCurrentLanguage("English");
}

}  // namespace
