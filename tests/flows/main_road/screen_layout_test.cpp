#include <gtest/gtest.h>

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
#include "ui/popups/language_preference.h"
#include "ui/popups/shared_label_size.h"

// On every screen and in every language a text keeps to its box, as drawn: a word too
// long for it is drawn smaller, never broken, and no text runs into another text or into
// a button it is not a label on. A button's caption keeps a margin inside its face, and
// the captions of buttons side by side (one panel's, the offer rows') share one size.
namespace {

// Glyph boxes are whole output pixels; rounding may put an edge that far out.
constexpr float kSlack = 2.0f;
// The least room between a caption's glyphs and its face's sides, in canvas pixels.
constexpr float kCaptionMargin = 12.0f;
// How far apart the sizes of one set of captions may be, hinting and rounding included.
constexpr float kSizeRatio = 0.85f;
// The least size any caption is drawn at, in canvas pixels.
constexpr float kLegibleFloor = SharedLabelSize::kLegibleFloor;

struct DrawnText {
  std::string text;
  host::Rect box;
  host::Rect drawn;
  bool beneathDimming;
  float fontSize;
};

struct Face {
  std::string button;
  host::Rect box;
  std::string set;  // the captions of one set share a size: the parent's name, or the rows'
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
    if (drawn && Overlap(*drawn, sight)) {
      texts.push_back({std::string(list.String(text->text)), text->box, *drawn, false, text->fontSize});
    }
  }
  return texts;
}

bool Within(const host::SceneObject& object, const host::SceneObject& ancestor) {
  for (const host::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

bool BelowRows(const host::SceneObject& object) {
  for (const host::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at->Name() == "AllRils") return true;
  }
  return false;
}

// The faces of the buttons a finger reaches at their centres, in the draw list's pixels:
// the picture named "Face" below the button, or the button's own.
std::vector<Face> FacesOf(GameRun& run) {
  std::vector<Face> faces;
  auto* dispatcher = run.Scene().FindFirstActive<host::InputDispatcher>();
  if (dispatcher == nullptr) return faces;
  for (const host::UIButton* button : run.Scene().FindAllActive<host::UIButton>()) {
    const host::SceneObject* face = button->Object().FindChild("Face");
    if (face == nullptr) face = &button->Object();
    const auto* image = face != nullptr ? face->GetComponent<host::UIImage>() : nullptr;
    const host::Canvas* canvas = host::Canvas::Of(button->Object());
    const std::optional<host::Vec2> centre = host::InputDispatcher::ScreenPointOf(*button);
    if (image == nullptr || !image->IsActiveAndEnabled() || image->GetColor().a <= 0.0f || canvas == nullptr || !centre) {
      continue;
    }
    const host::UIGraphic* hit = dispatcher->Raycast(*centre);
    if (hit == nullptr || !Within(hit->Object(), button->Object())) continue;
    const host::Rect box = host::UIView(*canvas).BoxOf(*face->GetComponent<host::RectTransform>()).box;
    const host::SceneObject* parent = button->Object().Parent();
    const std::string set = BelowRows(button->Object()) ? "the offer rows" : parent != nullptr ? parent->Name() : "";
    if (box.width >= 1.0f && box.height >= 1.0f) faces.push_back({button->Object().Name(), box, set});
  }
  return faces;
}

// A caption is drawn wholly on its face, at least kCaptionMargin from its sides, and never
// below kLegibleFloor, a single long word no more than a phrase; the one-line captions of a
// set (the buttons of one panel, the offer rows') are drawn at one size, within kSizeRatio.
void ExpectCaptionsKeepAMarginAndShareASize(const std::vector<DrawnText>& texts, const std::vector<Face>& faces,
                                            const std::string& where) {
  struct Caption {
    const DrawnText* text;
    const Face* face;
  };
  std::vector<Caption> captions;
  for (const DrawnText& text : texts) {
    if (text.beneathDimming) continue;
    for (const Face& face : faces) {
      if (!Inside(text.drawn, face.box)) continue;
      captions.push_back({&text, &face});
      EXPECT_GE(text.fontSize, kLegibleFloor)
          << where << ": '" << text.text << "' on " << face.button << " is drawn at " << text.fontSize
          << ", below the legible floor";
      EXPECT_GE(text.drawn.x - face.box.x, kCaptionMargin - kSlack)
          << where << ": '" << text.text << "' runs to the left edge of " << face.button;
      EXPECT_GE(face.box.x + face.box.width - (text.drawn.x + text.drawn.width), kCaptionMargin - kSlack)
          << where << ": '" << text.text << "' runs to the right edge of " << face.button;
      break;
    }
  }
  // A line is about 1.17 font sizes high: a caption taller than one line at its full size
  // has wrapped, and its height says nothing of its size.
  auto oneLine = [](const DrawnText& text) { return text.drawn.height < 1.4f * text.fontSize; };
  for (const Caption& a : captions) {
    for (const Caption& b : captions) {
      if (a.face->set != b.face->set || a.face->set.empty() || !oneLine(*a.text) || !oneLine(*b.text)) continue;
      EXPECT_GE(a.text->drawn.height, kSizeRatio * b.text->drawn.height)
          << where << ": '" << a.text->text << "' on " << a.face->button << " is drawn smaller than '" << b.text->text
          << "' on " << b.face->button << " beside it";
    }
  }
}

// The popups' panels in sight (objects named "Panel" with a picture), in the draw list's
// pixels.
std::vector<host::Rect> PanelsOf(GameRun& run) {
  std::vector<host::Rect> panels;
  for (const host::UIImage* image : run.Scene().FindAllActive<host::UIImage>()) {
    const host::Canvas* canvas = host::Canvas::Of(image->Object());
    const auto* rect = image->Object().GetComponent<host::RectTransform>();
    if (image->Object().Name() != "Panel" || image->GetColor().a < 0.5f || canvas == nullptr || rect == nullptr) continue;
    const host::Rect box = host::UIView(*canvas).BoxOf(*rect).box;
    if (box.width >= 1.0f && box.height >= 1.0f) panels.push_back(box);
  }
  return panels;
}

// A text on a popup's panel is drawn wholly on it, clear of its edges and corners.
void ExpectTextsKeepInsideTheirPanels(const std::vector<DrawnText>& texts, const std::vector<host::Rect>& panels,
                                      const std::string& where) {
  for (const DrawnText& text : texts) {
    if (text.beneathDimming) continue;
    for (const host::Rect& panel : panels) {
      const host::Rect inner{panel.x + kCaptionMargin, panel.y + kCaptionMargin, panel.width - 2 * kCaptionMargin,
                             panel.height - 2 * kCaptionMargin};
      if (!Overlap(text.drawn, panel)) continue;
      EXPECT_TRUE(Inside(text.drawn, inner)) << where << ": '" << text.text << "' leaves its panel";
    }
  }
}

// The walk shows the rows the game picks for it; any row may be picked, so each row
// button's caption, in sight or not, fits its box at the floor in every language.
TEST(ScreenLayout, EveryOfferRowCaptionFitsItsButtonAtTheLegibleFloorInEveryLanguage) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  const host::SceneObject* rows = run.Scene().FindObjectByName("AllRils", true);
  ASSERT_NE(rows, nullptr);
  std::vector<host::UIButton*> buttons;
  rows->GetComponentsInChildren(buttons, true);
  std::vector<host::UIText*> captions;
  for (const host::UIButton* button : buttons) {
    const host::SceneObject* caption = button->Object().FindChild("Caption");
    if (caption != nullptr) captions.push_back(caption->GetComponent<host::UIText>());
  }
  ASSERT_GE(captions.size(), 3u);
  for (std::string_view language : LanguagePreference::Languages) {
    host::Localization::Shared().SetCurrentLanguage(language);
    run.Step();
    for (const host::UIText* caption : captions) {
      EXPECT_GE(SharedLabelSize::SizeInSet(*caption, kLegibleFloor, kLegibleFloor), kLegibleFloor)
          << language << ": '" << caption->Text() << "' on " << caption->Object().Parent()->Name();
    }
  }
  host::Localization::Shared().SetCurrentLanguage("English");
}

TEST(ScreenLayout, EveryTextKeepsToItsBoxAndClearOfTheOthersInEveryLanguage) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  for (std::string_view language : LanguagePreference::Languages) {
    WalkTheScreens(language, [&](GameRun& run, std::string_view screen) {
      run.Runtime().SetCollectDrawLists(true);
      run.Step();
      const host::DrawList& list = run.Runtime().Render()->Frame();
      backend->Draw(list);
      const std::vector<DrawnText> texts = TextsOf(list, *backend);
      const std::vector<Face> faces = FacesOf(run);
      run.Runtime().SetCollectDrawLists(false);
      ExpectCaptionsKeepAMarginAndShareASize(texts, faces, std::string(language) + ", " + std::string(screen));
      ExpectTextsKeepInsideTheirPanels(texts, PanelsOf(run), std::string(language) + ", " + std::string(screen));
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
