/*
 * Builds the objects and components that screens and popups are put together from, straight into
 * the scene the caller passes. The button helpers are layered: MakeLosePanelButton calls
 * MakeButton, which extends MakePlainButton, and that one captions its face through TermLabel and
 * Label. No state is kept here between calls, so callers go on configuring a widget through the
 * reference they get back.
 */
#include "app/scene/ui_widgets.h"

#include "app/scene/scene_parts.h"
#include "host/loc/localization.h"
#include "host/loc/localized_text.h"
#include "host/render/sprite.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "host/util/delegate.h"
#include "ui/colors/tuning_color_setters.h"
#include "ui/popups/shared_label_size.h"
#include "navigation/units/bridges.h"
#include "navigation/units/common_button_view.h"

namespace app::scene {

host::UIText& Label(host::Scene& scene, host::SceneObject& parent, std::string text, float size, host::Vec2 position,
                    host::Color color) {
  host::SceneObject& object = MakeObject(scene, "Label", &parent);
  FullScreen(object);
  object.GetComponent<host::RectTransform>()->SetAnchoredPosition(position);
  auto& label = object.AddComponent<host::UIText>(std::move(text));
  label.SetFontSize(size);
  label.SetBold(true);
  label.SetColor(color);
  return label;
}

host::UIText& TermLabel(host::Scene& scene, host::SceneObject& parent, const char* term, float size,
                        host::Vec2 position, host::Color color) {
  // The term is translated once here so the label has its words from the start; LocalizedText then
  // gets the same term to follow the language.
  host::UIText& label = Label(scene, parent, host::Localization::Shared().Translate(term), size, position, color);
  label.Object().AddComponent<host::LocalizedText>().SetTerm(term);
  return label;
}

host::UIButton& MakePlainButton(host::Scene& scene, host::SceneObject& parent, const char* name, host::Vec2 position,
                                host::Vec2 size, const char* caption, host::Vec2 captionMargin) {
  host::SceneObject& object = MakeObject(scene, name, &parent);
  Rect(object, position, size);
  // This clear image is the touch area. The face drawn over it has its raycast target switched
  // off, so a tap lands on the object that carries the UIButton.
  object.AddComponent<host::UIImage>().SetColor(host::Color(0, 0, 0, 0));
  host::SceneObject& face = MakeObject(scene, "Face", &object);
  FullScreen(face);
  auto& image = face.AddComponent<host::UIImage>(
      host::Sprite::Shape(std::string(name) + "_face", host::ShapeKind::RoundedRectangle, size, 40.0f));
  image.SetColor(kButtonColor);
  image.SetRaycastTarget(false);
  // The palette repaints the face once the tuning manager has registered it.
  face.AddComponent<ImageTuningColorSetterView>().ColorCategory = ColorCategory::FirstUpperButton;
  if (caption != nullptr) {
    // The size delta counts from the parent's size, so the margin is negated and doubled to cover
    // both sides: {28, 14} becomes {-56, -28}, and a 300 by 100 face leaves the caption 244 by 72.
    TermLabel(scene, face, caption, 64.0f).GetComponent<host::RectTransform>()->SetSizeDelta(captionMargin * -2.0f);
  }
  auto& button = object.AddComponent<host::UIButton>();
  object.AddComponent<BridgeButton>();
  return button;
}

CommonButtonView& MakeButton(host::Scene& scene, host::SceneObject& parent, const char* name, host::Vec2 position,
                             host::Vec2 size, const char* caption, host::Vec2 captionMargin) {
  host::UIButton& button = MakePlainButton(scene, parent, name, position, size, caption, captionMargin);
  auto& view = button.Object().AddComponent<CommonButtonView>();
  // Every common button clicks audibly; the view lives on the button's own object.
  button.OnClick().Add(host::Delegate<void()>::Bind<&CommonButtonView::PlayTapSound>(&view));
  return view;
}

// With this margin a 344-wide face leaves 312 for its caption, where the default margin would
// leave 288.
CommonButtonView& MakeLosePanelButton(host::Scene& scene, host::SceneObject& panel, const char* name,
                                      const ButtonPlace& place, const char* caption) {
  return MakeButton(scene, panel, name, place.position, place.size, caption, kLosePanelCaptionMargin);
}

// Built directly instead of through MakeButton because it needs no face or caption; PlayTapSound
// is not bound to its click here.
CommonButtonView& MakeInvisibleButton(host::Scene& scene, host::SceneObject& parent, const char* name) {
  host::SceneObject& object = MakeObject(scene, name, &parent);
  FullScreen(object);
  // Zero alpha hides the image, but its raycast target is left on so that taps have something to
  // hit.
  object.AddComponent<host::UIImage>().SetColor(host::Color(0, 0, 0, 0));
  object.AddComponent<host::UIButton>();
  auto& view = object.AddComponent<CommonButtonView>();
  object.AddComponent<BridgeButton>();
  return view;
}

host::SceneObject& PopupPanel(host::Scene& scene, host::SceneObject& popup, host::Vec2 size) {
  // The popup must already have its visual root as child 0 when this is called.
  host::SceneObject& panel = MakeObject(scene, "Panel", &popup.Child(0));
  Rect(panel, {0, 0}, size);
  panel
      .AddComponent<host::UIImage>(
          host::Sprite::Shape(popup.Name() + "_panel", host::ShapeKind::RoundedRectangle, size, 48.0f))
      .SetColor(kPopupColor);
  panel.AddComponent<SharedLabelSize>();
  return panel;
}

// The image goes on the object itself, not on a child, so it stays behind the buttons parented to
// it.
void Backdrop(host::SceneObject& object) {
  auto& image = object.AddComponent<host::UIImage>();
  image.SetColor(kPanelColor);
  image.SetRaycastTarget(false);
}

host::SceneObject& ScreenRoot(host::Scene& scene, host::SceneObject& canvas, const char* name) {
  host::SceneObject& object = MakeDormant(scene, name, &canvas);
  FullScreen(object);
  // Visu is made before the caller can add anything else, which gives it the child 0 slot that
  // PopupPanel reads.
  FullScreen(MakeObject(scene, "Visu", &object));
  return object;
}

}  // namespace app::scene
