#pragma once

#include <string>

#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_text.h"

class CommonButtonView;

// The canvas's building blocks, shared by the screens and the popups.
namespace app::scene {

inline const host::Color kButtonColor{0.98f, 0.42f, 0.36f, 1};
inline const host::Color kPanelColor{0.1f, 0.1f, 0.16f, 0.85f};
// Dark on the pale skies of the skins.
inline const host::Color kTextColor{0.2f, 0.2f, 0.3f, 1};

// The room a button's caption leaves on each side of its face, so that no language's
// caption runs edge to edge.
inline constexpr host::Vec2 kCaptionMargin{28, 14};

// A button's place and size on its parent.
struct ButtonPlace {
  host::Vec2 position;
  host::Vec2 size;
};

// The lose screen's lower panel, left to right within the screen's margins: Ranks, the big
// Retry, and Trophies above Share. Single words ("Compartilhar", "Classement") cannot
// break, so the side buttons are as wide as the longest of them needs at the legible
// floor, with a narrower caption margin; Retry, between them, is the tallest and largest.
inline constexpr host::Vec2 kLosePanelCaptionMargin{16, 14};
inline constexpr ButtonPlace kLoseRanks{{-328, 0}, {344, 170}};
inline constexpr ButtonPlace kLoseRetry{{0, 0}, {292, 240}};
inline constexpr ButtonPlace kLoseTrophies{{328, 65}, {344, 110}};
inline constexpr ButtonPlace kLoseShare{{328, -65}, {344, 110}};

// A text centred on `position` of its parent's rectangle; it takes no touches.
host::UIText& Label(host::Scene& scene, host::SceneObject& parent, std::string text, float size,
                    host::Vec2 position = {}, host::Color color = host::Color::White());

// A label whose text is a localisation term's, kept in the current language.
host::UIText& TermLabel(host::Scene& scene, host::SceneObject& parent, const char* term, float size,
                        host::Vec2 position = {}, host::Color color = host::Color::White());

// A real button on an object of a stable name, so scripts and tests press it by name. Its
// first child is the face; the bridge lets the owning screen switch it off while it is not
// in front. The caption is a localisation term, or null for none, kept `captionMargin` in
// from the face's sides.
host::UIButton& MakePlainButton(host::Scene& scene, host::SceneObject& parent, const char* name, host::Vec2 position,
                                host::Vec2 size, const char* caption, host::Vec2 captionMargin = kCaptionMargin);
// The same button as the game's common button: its face returns to idle between screens.
CommonButtonView& MakeButton(host::Scene& scene, host::SceneObject& parent, const char* name, host::Vec2 position,
                             host::Vec2 size, const char* caption, host::Vec2 captionMargin = kCaptionMargin);
// A common button in its place on the lose screen's lower panel.
CommonButtonView& MakeLosePanelButton(host::Scene& scene, host::SceneObject& panel, const char* name,
                                      const ButtonPlace& place, const char* caption);
// A full-screen touch area that shows nothing: the home screen's tap-anywhere Play.
CommonButtonView& MakeInvisibleButton(host::Scene& scene, host::SceneObject& parent, const char* name);

inline const host::Color kPopupColor{0.16f, 0.16f, 0.24f, 1};

// A popup's opaque panel in the middle of its visual root (the popup's first child). It
// takes the taps that land on it, so only a tap beside the panel reaches the invisible exit.
// The captions of its buttons share one size.
host::SceneObject& PopupPanel(host::Scene& scene, host::SceneObject& popup, host::Vec2 size);

// A panel's colour behind its buttons; it takes no touches itself.
void Backdrop(host::SceneObject& object);

// A dormant full-screen screen object under the canvas with its visual root "Visu" (the
// first child); the caller adds the unit and wakes it.
host::SceneObject& ScreenRoot(host::Scene& scene, host::SceneObject& canvas, const char* name);

}  // namespace app::scene
