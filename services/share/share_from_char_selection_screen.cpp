/*
 * Fills a character card in the screenshot area, has it drawn to a picture and sends picture and
 * text to the share command. Two signals lead in, one for the character selected on the screen and
 * one that brings its own view, and both end in Share. Share prepares the card and asks
 * JScreenshot for the picture; OnCaptured then builds the request and reports completion. The
 * character and the callback wait in members in between, so a second request before the picture
 * arrives replaces both.
 */
#include "services/share/share_from_char_selection_screen.h"

#include "characters/catalogue/char_bij.h"
#include "characters/selection/char_sel_screen.h"
#include "characters/selection/char_ui_view.h"
#include "registry/pg_com.h"
#include "registry/pg_sig.h"
#include "foundation/constants/game_constants.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "host/ui/ui_text.h"
#include "services/share/jscreenshot.h"

namespace {

// The card's image takes the element's picture, colour and place in its parent.
void Copy(const host::UIImage& from, host::UIImage& to, bool withPlace) {
  to.SetSprite(from.GetSprite());
  to.SetColor(from.GetColor());
  const auto* source = from.Object().GetComponent<host::RectTransform>();
  auto* target = to.Object().GetComponent<host::RectTransform>();
  // Sprite and colour are already copied by now; without a rectangle on both sides just the layout
  // is left alone.
  if (source == nullptr || target == nullptr) return;
  target->SetSize(source->GetRect().Size());
  // The size is copied in either case. Body and bottom pass false and keep the card's own
  // position, while the face passes true and takes the anchors, pivot and position of its source.
  if (!withPlace) return;
  target->SetAnchors(source->AnchorMin(), source->AnchorMax());
  target->SetPivot(source->Pivot());
  target->SetAnchoredPosition(source->AnchoredPosition());
}

}  // namespace

std::string ShareFromCharSelectionScreen::ShareText(IDCharacter id) {
  // The translated text is filled in this order: character name, app name, download link. A
  // translation has to fit that order.
  return host::Format(host::Localization::Shared().Translate("GachaScreen/SharePrizeText"), CharBij::GetCharGPName(id),
                      std::string(GameConstants::App::TBD::SHARE_APP_NAME),
                      GameConstants::App::TBD::APP_DOWNLOAD_LINK_corvalis());
}

void ShareFromCharSelectionScreen::OnCreate() {
  pgSIG::UI().ShareFromCharSelectionScreen.AddListener<&ShareFromCharSelectionScreen::OnShareSelected>(this);
  pgSIG::UI().ShareUnlockedChar.AddListener<&ShareFromCharSelectionScreen::OnShareUnlocked>(this);
  listening_ = true;
}

void ShareFromCharSelectionScreen::OnDestroy() {
  // Makes the removal run once, and just when OnCreate has added the listeners.
  if (!listening_) return;
  listening_ = false;
  pgSIG::UI().ShareFromCharSelectionScreen.RemoveListener<&ShareFromCharSelectionScreen::OnShareSelected>(this);
  pgSIG::UI().ShareUnlockedChar.RemoveListener<&ShareFromCharSelectionScreen::OnShareUnlocked>(this);
}

void ShareFromCharSelectionScreen::OnShareSelected(Callback callback) {
  // With no selector in the scene the view is null, which Share answers at once by calling the
  // callback.
  CharUIView* selected = CharSelector::isInScene() ? CharSelector::me()->charUIViewVurrentSelected.Get() : nullptr;
  Share(selected, std::move(callback));
}

void ShareFromCharSelectionScreen::OnShareUnlocked(CharUIView* view, Callback callback) {
  Share(view, std::move(callback));
}

void ShareFromCharSelectionScreen::Share(CharUIView* view, Callback callback) {
  onCompleted = std::move(callback);
  currentUIView = view;
  if (view == nullptr || !JScreenshot::isInScene()) {
    host::Log::Warning(view == nullptr ? "No character to share" : "No screenshot camera for the character card", Name());
    // The caller is told of completion even when nothing can be shared, so it is not left waiting.
    // The member is emptied first, because the callback may start another share that stores its
    // own.
    Callback completed = std::move(onCompleted);
    onCompleted = nullptr;
    if (completed) completed();
    return;
  }
  // The id is copied because the text is made after the capture, when the view may no longer
  // exist.
  sharedChar_ = view->ID();
  PrepareCard(*view);
  JScreenshot::me()->TakeScreenshot([this, life = Life()](JScreenshot::Picture picture) {
    // The picture can arrive after this component is destroyed; the life token, captured by value,
    // is checked before any member is used.
    if (life.Alive()) OnCaptured(std::move(picture));
  });
}

void ShareFromCharSelectionScreen::PrepareCard(const CharUIView& view) {
  const IDCharacter id = view.ID();
  // Each part of the card is optional: an unset reference is skipped and the rest is still filled.
  if (charName) charName->SetText(CharBij::GetCharGPName(id));
  if (charBody && view.body) Copy(*view.body, *charBody, false);
  if (charFace) {
    charFace->SetEnabled(!view.FaceIncluded);
    if (!view.FaceIncluded && view.face) Copy(*view.face, *charFace, true);
  }
  if (charBottom) {
    if (view.bottom) Copy(*view.bottom, *charBottom, false);
    if (auto* rect = charBottom->Object().GetComponent<host::RectTransform>()) {
      // Converts the per-character place to card units: for Dog, -3.29 * 40 puts the bottom part
      // at y = -131.6.
      rect->SetAnchoredPosition(BottomPosition(id) * bottomScale);
    }
  }
  // Shown or hidden by scale, so the object's active state is not changed. It is set for every
  // card, since the previous one may have left the hands showing.
  if (clockHands) clockHands->GetTransform().SetLocalScale(id == IDCharacter::TheWatch ? host::Vec3::One() : host::Vec3::Zero());
}

host::Vec2 ShareFromCharSelectionScreen::BottomPosition(IDCharacter id) const {
  // A character without a case of its own gets the default place, so a new one needs a case just
  // when its bottom part sits differently.
  switch (id) {
    case IDCharacter::Biscotto: return bottomPosBiscotto;
    case IDCharacter::Lumivar: return bottomPosVemMan;
    case IDCharacter::Dog: return bottomPosDog;
    default: return bottomPosDefault;
  }
}

void ShareFromCharSelectionScreen::OnCaptured(std::shared_ptr<const host::Texture> picture) {
  ShareItemsTO request;
  // The picture may be empty if the drawing failed; it is passed on as it is, and
  // ShareItemJCommand then falls back to the text.
  request.ShareTextureAndText(std::move(picture), CardFileName, ShareText(sharedChar_));
  pgCOM::ShareItemCommand().Execute(request);
  Callback completed = std::move(onCompleted);
  onCompleted = nullptr;
  if (completed) completed();
}
