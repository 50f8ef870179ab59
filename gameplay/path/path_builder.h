#pragma once

#include <vector>

#include "core/singletons/singo.h"
#include "gameplay/path/path_data.h"
#include "gameplay/path/path_piece.h"
#include "host/math/vec3.h"
#include "host/scene/ref.h"

// The endless path: a short buffer of authored pieces chained end to end, each lifted to
// start where the previous one ended, answering where the path lies at any distance from
// the start of the game.
class PathBuilder : public Singo<PathBuilder> {
 public:
  static constexpr int DefaultBufferedPaths = 4;
  // Pieces a single look-up may append before it gives up on a broken piece set.
  static constexpr int MaxPiecesPerLookup = 10000;

  void Initialize(float initialy);
  void ResetStuff() { Initialize(_initily); }
  const PathData& GetCurrentPath() const;
  void BufferGoOn();
  void ForwardPath() { BufferGoOn(); }
  void AddNewPathToBuffer();
  // Fails with System::InvalidOperationException for a distance behind the first
  // buffered piece, and when no piece with a length can be appended.
  host::Vec3 GetPointAtDistance(float distance);
  PathData CreateNextPathData(const PathPiece& piece);
  // The same, written over `into`.
  void FillNextPathData(PathData& into, const PathPiece& piece);

  float InitialY() const { return _initily; }
  size_t BufferedCount() const { return _bufferedPaths.size(); }
  const PathData& Buffered(size_t index) const { return _bufferedPaths.at(index); }

 private:
  // A uniform draw among the pieces that have a length; null when there is none.
  static const PathPiece* DrawPiece(const std::vector<host::Ref<PathPiece>>& pieces);
  bool AppendNormalPiece();

  std::vector<PathData> _bufferedPaths;
  float _totalDistance = 0.0f;
  float _initily = 0.0f;
  float _lasty = 0.0f;
  std::vector<host::Ref<PathPiece>> tutorialDotTweenPaths, initialDotTweenPaths, normalDotTweenPaths;
};
