#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "registry/types/cut_info.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// Outlines for a moment the sides a good park cut off: eight sliced sprites around the
// character, invisible at rest, flashed in and faded out. It listens to nothing itself:
// its CharCutFeedbackMediator hands it the cuts, and the view brings one along when its
// object has none, so the outline works wherever the view is placed.
class CharCutFeedbackView : public host::Component {
 public:
  enum Piece : uint8_t {
    TopEdge, RightEdge, BottomEdge, LeftEdge, TopRightCorner, BottomRightCorner, BottomLeftCorner, TopLeftCorner
  };
  static constexpr float MAX_EDGE_WIDTH = 188.0f;
  static constexpr float MAX_EDGE_HEIGHT = 188.0f;

  float fadeInDuration = 0.2f;
  float fadeOutDuration = 0.3f;
  // The outline's sprites in Piece order, from the scene.
  std::vector<host::Ref<host::Component>> pieces;

  // Up to the eight pieces, held in place: a park shows its cut without a heap allocation.
  class PieceSet {
   public:
    const Piece* begin() const { return items_.data(); }
    const Piece* end() const { return items_.data() + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // A piece already in the set stays where it was first added.
    void Add(Piece piece);

   private:
    std::array<Piece, 8> items_{};
    size_t count_ = 0;
  };

  // The outline pieces of a cut, each once, in the order first named.
  static PieceSet PiecesOf(const CutInfo& cutInfo);
  void ShowCutFeedback(const CutInfo& cutInfo);

 protected:
  void OnCreate() override;
};
