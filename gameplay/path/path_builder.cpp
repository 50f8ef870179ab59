/*
 * Chains randomly drawn path pieces into one endless path, each starting at the height and
 * distance where the previous one ended. Initialize must come first, as it loads the piece lists
 * and fills the buffer. BufferGoOn then drops the walked front piece and adds a new last one,
 * while a point lookup beyond the buffer appends pieces as needed. _lasty and _totalDistance
 * describe the end of the chain, so pieces must be filled in the order they are walked.
 */
#include "gameplay/path/path_builder.h"

#include <algorithm>

#include "core/keeper/keeper.h"
#include "host/errors/exceptions.h"
#include "gameplay/path/paths_holder.h"
#include "gameplay/shared/tutorial_game.h"
#include "host/log/log.h"
#include "host/util/random.h"

using Morvane::Library::Keeper::Keeper;

namespace {
template <class Holder>
std::vector<host::Ref<PathPiece>> PiecesOf() {
  Holder* holder = Keeper::Get<Holder>();
  return holder != nullptr ? holder->Paths() : std::vector<host::Ref<PathPiece>>{};
}

const PathData& NoPath() {
  static const PathData none;
  return none;
}
}  // namespace

// Counts the usable pieces, draws an index among them and walks to it, so empty references and
// pieces without length do not skew the odds. With lengths 5, 0 and 7, index 1 picks the 7. Null
// means nothing is usable.
const PathPiece* PathBuilder::DrawPiece(const std::vector<host::Ref<PathPiece>>& pieces) {
  int usable = 0;
  for (const auto& piece : pieces) usable += piece && piece->length() > 0.0f ? 1 : 0;
  if (usable == 0) return nullptr;
  int index = host::Random::Shared().Range(0, usable);
  for (const auto& piece : pieces) {
    if (!piece || piece->length() <= 0.0f) continue;
    if (index-- == 0) return piece.Get();
  }
  return nullptr;
}

void PathBuilder::Initialize(float initialy) {
  _initily = _lasty = initialy;
  _bufferedPaths.clear();
  _bufferedPaths.reserve(16);
  _totalDistance = 0.0f;
  tutorialDotTweenPaths = PiecesOf<TutorialPathsHolder>();
  initialDotTweenPaths = PiecesOf<InitialPathsHolder>();
  normalDotTweenPaths = PiecesOf<NormalPathsHolder>();

  // The tutorial's lessons are laid out on its own first piece, so it is the first piece
  // whenever a tutorial run is due, a replayed one included.
  const bool tutorial = IsTutorialActive();
  for (int i = 0; i < DefaultBufferedPaths; ++i) {
    const PathPiece* piece = nullptr;
    if (i == 0 && !initialDotTweenPaths.empty()) {
      piece = DrawPiece(tutorial ? tutorialDotTweenPaths : initialDotTweenPaths);
    }
    // Also covers a first slot whose own list had no usable piece.
    if (piece == nullptr) piece = DrawPiece(normalDotTweenPaths);
    if (piece == nullptr) {
      host::Log::Error("PathBuilder: no path piece with a length to chain");
      return;
    }
    _bufferedPaths.push_back(CreateNextPathData(*piece));
  }
  // Each slot gets room for the longest name a later piece can bring, so walking on
  // allocates nothing.
  size_t longest = 0;
  for (const auto& normal : normalDotTweenPaths) {
    if (normal) longest = std::max(longest, normal->Object().Name().size());
  }
  for (PathData& data : _bufferedPaths) data.PathName.reserve(longest);
}

PathData PathBuilder::CreateNextPathData(const PathPiece& piece) {
  PathData data;
  FillNextPathData(data, piece);
  return data;
}

void PathBuilder::FillNextPathData(PathData& into, const PathPiece& piece) {
  // Init reads the chain's end before the lines below advance it. From height 1, a piece of length
  // 10 whose last waypoint has y 4 starts at distance 0, and the next one starts at height 5 and
  // distance 10.
  into.Init(piece.Object().Name(), piece.Curve(), _lasty, piece.length(), _totalDistance);
  if (!piece.Waypoints().empty()) _lasty += piece.Waypoints().back().y;
  _totalDistance += piece.length();
}

// The reference points into the buffer, so use it before the buffer next changes.
const PathData& PathBuilder::GetCurrentPath() const {
  return _bufferedPaths.empty() ? NoPath() : _bufferedPaths.front();
}

bool PathBuilder::AppendNormalPiece() {
  const PathPiece* piece = DrawPiece(normalDotTweenPaths);
  if (piece == nullptr) return false;
  _bufferedPaths.push_back(CreateNextPathData(*piece));
  return true;
}

void PathBuilder::AddNewPathToBuffer() { AppendNormalPiece(); }

void PathBuilder::BufferGoOn() {
  if (_bufferedPaths.empty()) {
    AppendNormalPiece();
    return;
  }
  // The walked piece's slot, name storage and all, becomes the new last piece: walking
  // the path allocates nothing once the slots have held the longest name.
  std::rotate(_bufferedPaths.begin(), _bufferedPaths.begin() + 1, _bufferedPaths.end());
  const PathPiece* piece = DrawPiece(normalDotTweenPaths);
  if (piece != nullptr) {
    FillNextPathData(_bufferedPaths.back(), *piece);
  } else {
    // Without a new piece the rotated slot still holds the walked piece, whose distances lie
    // before the front's, so it is removed.
    _bufferedPaths.pop_back();
  }
}

host::Vec3 PathBuilder::GetPointAtDistance(float distance) {
  if (!_bufferedPaths.empty() && distance < _bufferedPaths.front().StartDistance) {
    throw System::InvalidOperationException("Non si può prendere un punto di un path già completato");
  }
  for (const PathData& data : _bufferedPaths) {
    if (data.ContainsThisDistance(distance)) return data.GetPointAtDistance(distance);
  }
  // Pieces appended here stay in the buffer and extend the chain for later walking. The limit
  // keeps a distance far ahead from growing the buffer without end.
  for (int appended = 0; appended < MaxPiecesPerLookup; ++appended) {
    if (!AppendNormalPiece()) break;
    if (_bufferedPaths.back().ContainsThisDistance(distance)) return _bufferedPaths.back().GetPointAtDistance(distance);
  }
  throw System::InvalidOperationException("PathBuilder: no path piece reaches this distance");
}
