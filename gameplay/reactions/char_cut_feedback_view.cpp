/*
 * Turns a cut into a set of outline pieces, fits the edges to the character's present size and
 * starts two fades on each piece. Edges are resized on every call, whether or not their side was
 * cut; only the fades depend on the cut.
 */
#include "gameplay/reactions/char_cut_feedback_view.h"

#include <algorithm>

#include "foundation/constants/game_constants.h"
#include "gameplay/character/char_model.h"
#include "gameplay/reactions/char_cut_feedback_mediator.h"
#include "host/engine/engine.h"
#include "host/render/sprite_renderer.h"
#include "host/tween/tween_service.h"

void CharCutFeedbackView::PieceSet::Add(Piece piece) {
  // Duplicates are dropped, and the count check keeps the write inside the array.
  if (std::find(begin(), end(), piece) == end() && count_ < items_.size()) items_[count_++] = piece;
}

CharCutFeedbackView::PieceSet CharCutFeedbackView::PiecesOf(const CutInfo& cut) {
  PieceSet set;
  const auto add = [&set](std::initializer_list<Piece> pieces) {
    for (Piece piece : pieces) set.Add(piece);
  };
  // Neighbouring sides share a corner. Top and Right together name six pieces but yield five, as
  // TopRightCorner is kept once and so gets one pair of fades.
  if (cut.Top) add({TopEdge, TopLeftCorner, TopRightCorner});
  if (cut.Right) add({RightEdge, TopRightCorner, BottomRightCorner});
  if (cut.Bottom) add({BottomEdge, BottomLeftCorner, BottomRightCorner});
  if (cut.Left) add({LeftEdge, TopLeftCorner, BottomLeftCorner});
  return set;
}

void CharCutFeedbackView::OnCreate() {
  if (GetComponent<CharCutFeedbackMediator>() == nullptr) Object().AddComponent<CharCutFeedbackMediator>();
}

void CharCutFeedbackView::ShowCutFeedback(const CutInfo& cutInfo) {
  const SizerView* logic = CharModel::me()->LogicCharSizer();
  // Without a logic sizer the character counts as full size.
  const float w = logic != nullptr ? logic->Width() : GameConstants::CHAR_MAX_SIZE.x;
  const float h = logic != nullptr ? logic->Height() : GameConstants::CHAR_MAX_SIZE.y;
  // Scales in proportion: a character at half of CHAR_MAX_SIZE.x gets a top edge 94 wide, half of
  // 188.
  const float horizontal = w * MAX_EDGE_WIDTH / GameConstants::CHAR_MAX_SIZE.x;
  const float vertical = h * MAX_EDGE_HEIGHT / GameConstants::CHAR_MAX_SIZE.y;
  for (Piece edge : {TopEdge, BottomEdge, RightEdge, LeftEdge}) {
    // The scene may supply fewer pieces or leave a slot empty, so both are checked before use.
    if (pieces.size() <= edge || !pieces[edge]) continue;
    if (auto* sliced = pieces[edge]->GetComponent<host::SlicedSpriteRenderer>()) {
      host::Vec2 d = sliced->Dimensions();
      if (edge == TopEdge || edge == BottomEdge) d.x = horizontal; else d.y = vertical;
      sliced->SetDimensions(d);
    }
  }
  host::Engine* engine = host::Engine::TryCurrent();
  host::TweenService* tweens = engine != nullptr ? host::TweenService::TryOf(*engine) : nullptr;
  for (Piece piece : PiecesOf(cutInfo)) {
    if (pieces.size() <= piece || !pieces[piece]) continue;
    auto* sprite = pieces[piece]->GetComponent<host::SpriteRenderer>();
    if (sprite == nullptr) continue;
    // Checked before the alpha changes, so without a tween service the sprite keeps its look.
    if (tweens == nullptr) continue;
    sprite->SetAlpha(0.0f);
    tweens->Fade([sprite] { return sprite->GetColor(); }, [sprite](host::Color c) { sprite->SetColor(c); }, 1.0f,
                 fadeInDuration, sprite)
        .SetEase(host::Ease::OutBounce);
    // Both fades are queued at once; the delay holds this one until the first is over. With the
    // defaults it runs from 0.2 to 0.5 seconds.
    tweens->Fade([sprite] { return sprite->GetColor(); }, [sprite](host::Color c) { sprite->SetColor(c); }, 0.0f,
                 fadeOutDuration, sprite)
        .SetDelay(fadeInDuration)
        .SetEase(host::Ease::InCubic);
  }
}
