/*
 * Applies the worn skin's look each time NewCharSetted fires, reading it from the loader on the
 * same object.
 */
#include "gameplay/character/char_skin_dress_view.h"

#include "characters/skins/char_skin_loader.h"
#include "gameplay/reactions/char_face_expression_view.h"
#include "host/render/sprite_renderer.h"
#include "host/render/trail_renderer.h"
#include "registry/pg_sig.h"

void CharSkinDressView::OnCreate() { pgSIG::Char().NewCharSetted.AddListener<&CharSkinDressView::Dress>(this); }

void CharSkinDressView::OnDestroy() { pgSIG::Char().NewCharSetted.RemoveListener<&CharSkinDressView::Dress>(this); }

void CharSkinDressView::Dress() {
  const auto* loader = GetComponent<CharSkinLoader>();
  const CharSkinLook* worn = loader != nullptr ? loader->WornLook() : nullptr;
  // Without a loader or a worn look, the character keeps its present appearance.
  if (worn == nullptr) return;
  // Only the colour channels come from the skin; body and trail keep their own alpha, so a trail
  // that fades out still does.
  if (body) body->SetColor({worn->look.body.r, worn->look.body.g, worn->look.body.b, body->GetColor().a});
  if (trail) {
    trail->SetColors({worn->look.body.r, worn->look.body.g, worn->look.body.b, trail->StartColor().a},
                     {worn->look.body.r, worn->look.body.g, worn->look.body.b, trail->EndColor().a});
  }
  // An unchanged face is skipped, which leaves the current expression alone.
  if (face && worn->look.face != restingFace) {
    restingFace = worn->look.face;
    face->faceSprites[CharFaceExpressionView::DEFAULT] = FacePicture(restingFace);
    face->SetDefaultExpression();
  }
}
