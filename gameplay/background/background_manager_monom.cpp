/*
 * Moves two background pieces upwards in turn as the character climbs, taking colours from the
 * current skin. Creation starts a short countdown, and OnUpdate runs it down and calls
 * SetInitialState, which loads the colours and sets inited. Until then no piece moves and a reset
 * event is ignored. New skin colours restart the load on the next update.
 */
#include "gameplay/background/background_manager_monom.h"

#include "characters/skins/character_skin_model.h"
#include "registry/pg_sig.h"
#include "gameplay/character/char_model.h"
#include "host/engine/engine.h"
#include "host/log/log.h"

void BackgroundManagerMonom::OnCreate() {
  bgPieces.emplace(std::vector<host::Ref<FloatingBGPieceView>>{floatingBgPiece_A, floatingBgPiece_B});
  initialStateIn_ = InitialStateDelay;
  pgSIG::GP().ChangeGPComponentState.AddListener<&BackgroundManagerMonom::OnStateChanged>(this);
  pgSIG::Char().NewSkinWorldColorAvailable.AddListener<&BackgroundManagerMonom::OnNewSkinColors>(this);
}

// Mirrors OnCreate: each listener added there has to be removed here, so the signals no longer
// call this component.
void BackgroundManagerMonom::OnDestroy() {
  pgSIG::GP().ChangeGPComponentState.RemoveListener<&BackgroundManagerMonom::OnStateChanged>(this);
  pgSIG::Char().NewSkinWorldColorAvailable.RemoveListener<&BackgroundManagerMonom::OnNewSkinColors>(this);
}

void BackgroundManagerMonom::OnStateChanged(GPState state) {
  if (state == GPState::Special_Reset && inited) ResetBg();
}

// Skin colours that are not loaded yet, or an empty colour list, leave the background as
// it is; the colours of the next loaded skin bring it in.
void BackgroundManagerMonom::SetInitialState() {
  const CharacterSkinModel* skin = CharacterSkinModel::me();
  const ICharSkinWorldColors* colors = skin != nullptr ? skin->Colors() : nullptr;
  if (colors == nullptr || colors->GetBgColors().empty()) {
    host::Log::Warning("BackgroundManagerMonom: no background colours to paint with");
    return;
  }
  colorsList.emplace(colors->GetBgColors());
  // The pieces are scene references that may have been set after creation.
  bgPieces.emplace(std::vector<host::Ref<FloatingBGPieceView>>{floatingBgPiece_A, floatingBgPiece_B});
  // Resetting first means inited becomes true only once the rings, colours and positions are in
  // place.
  ResetBg();
  inited = true;
}

void BackgroundManagerMonom::ResetBg() {
  // This method is public and may be called before colours have loaded. SetPiecesColors relies on
  // this check, as it reads the colour ring without one.
  if (!colorsList || !bgPieces) return;
  // Both rings return to their start, so the selected piece is A again and agrees with
  // currentVisibleBg.
  bgPieces->ResetPivot();
  colorsList->ResetPivot();
  SetPiecesColors();
  currentVisibleBg = floatingBgPiece_A;
  if (floatingBgPiece_A) floatingBgPiece_A->SetInitialPosition();
  if (floatingBgPiece_B) floatingBgPiece_B->SetInitialPosition();
}

// The start piece's top and the bottom of A share c0, so the colours meet at the seam.
void BackgroundManagerMonom::SetPiecesColors() {
  const host::Color c0 = colorsList->GetSelectedElement();
  const host::Color c1 = colorsList->GoClockwise(1);
  if (FromInitToAPiece) FromInitToAPiece->SetTopColor(c0);
  if (floatingBgPiece_A) floatingBgPiece_A->SetColors(c0, c1);
}

void BackgroundManagerMonom::OnUpdate() {
  // Negative means idle. A new skin sets 0, which passes this test and loads within the same
  // update.
  if (initialStateIn_ >= 0.0f) {
    initialStateIn_ -= host::Engine::Current().Time().DeltaTime();
    if (initialStateIn_ <= 0.0f) {
      // Back to idle before loading, so a failed load is not repeated every frame but waits for
      // the next skin signal.
      initialStateIn_ = -1.0f;
      SetInitialState();
    }
  }
  if (!inited || !currentVisibleBg) return;
  const host::Transform* root = CharModel::me()->CharRootTransform();
  // Placing a piece makes the higher one current, so each crossing triggers one placement.
  if (root != nullptr && root->Position().y > currentVisibleBg->Y()) PlaceNextPiece();
}

void BackgroundManagerMonom::PlaceNextPiece() {
  FloatingBGPieceView* prev = bgPieces->GetSelectedElement().Get();
  FloatingBGPieceView* next = bgPieces->GoClockwise(1).Get();
  if (prev == nullptr || next == nullptr) return;
  // Relies on GoClockwise leaving its result selected: the last top colour becomes the new bottom.
  // With three colours the pieces run 0 to 1, 1 to 2, then 2 to 0.
  const host::Color bottom = colorsList->GetSelectedElement();
  const host::Color top = colorsList->GoClockwise(1);
  next->SetColors(bottom, top);
  // Both half heights separate the centres, and the adjustment makes the pieces overlap by 0.2.
  // With half heights of 5 and the previous piece at 10, the next sits at 19.8.
  next->SetY(prev->Y() + prev->HalfHeight() + next->HalfHeight() + OverlayYAdjust);
  currentVisibleBg = next;
}
