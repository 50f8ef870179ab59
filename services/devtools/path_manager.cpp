/*
 * Moves its object along path pieces by chaining tweens. StartMovement starts the first piece and
 * a second tween that ramps a speed factor; when a piece completes, a random normal one follows,
 * until ResetInitialState kills both tweens or no normal piece is found. The ramp only writes
 * currentTimeScale, and OnUpdate passes it to the running path tween, so each new piece takes over
 * the speed reached. OnStart must run first, as it loads the pieces.
 */
#include "services/devtools/path_manager.h"

#include <cstdio>
#include <string>

#include "core/keeper/keeper.h"
#include "gameplay/path/paths_holder.h"
#include "host/loc/format.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "host/tween/tween_service.h"
#include "host/util/random.h"

namespace {

using Morvane::Library::Keeper::Keeper;

std::vector<host::Ref<PathPiece>> PiecesOf(PathsHolder* holder) {
  return holder != nullptr ? holder->Paths() : std::vector<host::Ref<PathPiece>>{};
}

const PathPiece* RandomPiece(const std::vector<host::Ref<PathPiece>>& pieces) {
  if (pieces.empty()) return nullptr;
  // The upper bound has to be exclusive: with 3 pieces the valid indexes are 0 to 2.
  return pieces[static_cast<size_t>(host::Random::Shared().Range(0, static_cast<int32_t>(pieces.size())))].Get();
}

}  // namespace

const std::array<MarkedHandler<PathManager>, 2> PathManager::Handlers{{
    {OnKeyDown(KeyCode::Space), "StartMovement", &PathManager::StartMovement},
    {OnKeyDown(KeyCode::Q), "ResetInitialState", &PathManager::ResetInitialState},
}};

void PathManager::OnStart() {
  InputListener::ListenKeys(this, true);
  inspector_.Handlers<PathManager>(*this, Handlers);
  _initiaPaths = PiecesOf(Keeper::Get<InitialPathsHolder>());
  _normalPaths = PiecesOf(Keeper::Get<NormalPathsHolder>());
  _initiaPos = GetTransform().LocalPosition();
  // The factor that takes initialSpeed to maxSpeed, 10 / 1 = 10 by default. It is worked out once,
  // so later edits of either speed do not change it, and initialSpeed must not be 0.
  maxTimeScale = maxSpeed / initialSpeed;
  if (const PathPiece* first = !_initiaPaths.empty() ? _initiaPaths.front().Get() : nullptr) {
    host::Log::Info(host::Format("Path: {0}, Len: {1}", first->Object().Name(), first->length()), Name());
  } else {
    host::Log::Warning("No initial path piece to move along", Name());
  }
}

void PathManager::OnDestroy() { inspector_.Clear(); }

void PathManager::StartMovement() {
  const PathPiece* piece = !_initiaPaths.empty() ? RandomPiece(_initiaPaths) : RandomPiece(_normalPaths);
  if (piece == nullptr) {
    host::Log::Warning("No path piece to move along", Name());
    return;
  }
  StartPath(*piece);
  _speedTweener = host::TweenService::Current()
                      .Value(1.0f, maxTimeScale, timeToReachMaxSpeed,
                             [this](float value) {
                               // Halfway through the default linear ramp value is 5.5, so
                               // currentSpeed is 1 * 5.5.
                               currentSpeed = initialSpeed * value;
                               if (_pathTweener.IsActive()) currentTimeScale = value;
                             },
                             this)
                      .SetEase(accelerationEase);
}

void PathManager::StartPath(const PathPiece& piece) {
  host::Log::Info("Start path: " + piece.Object().Name(), Name());
  const float lift = GetTransform().LocalPosition().y;
  std::vector<host::Vec3> waypoints;
  waypoints.reserve(piece.Waypoints().size());
  // Points are raised by the object's current height and flattened to z 0: at height 2, (1, 3, 4)
  // becomes (1, 5, 0).
  for (const host::Vec3& point : piece.Waypoints()) waypoints.push_back({point.x, point.y + lift, 0});
  host::PathOptions options;
  options.local = true;
  options.samplesPerSegment = Resolution;
  options.orientation = host::PathOrientation::Planar;
  _pathTweener = host::TweenService::Current()
                     .Path(GetTransform(), waypoints, initialSpeed, options)
                     .SetSpeedBased()
                     .OnComplete([this] { StartRandomNormalPath(); });
}

void PathManager::StartRandomNormalPath() {
  if (const PathPiece* piece = RandomPiece(_normalPaths)) StartPath(*piece);
}

void PathManager::OnUpdate() {
  if (!_pathTweener.IsActive()) return;
  _pathTweener.SetTimeScale(currentTimeScale);
  const float duration = _pathTweener.Duration();
  // A duration of 0 counts as finished, which avoids dividing by zero; 3 of 12 seconds logs as
  // 25.0%.
  const float elapsed = duration > 0 ? _pathTweener.Elapsed() / duration : 1.0f;
  // Written every frame of a run: kept off the heap.
  char line[32];
  std::snprintf(line, sizeof line, "Elapsed: %.1f%%", static_cast<double>(elapsed) * 100.0);
  host::Log::Info(line, Name());
}

void PathManager::ResetInitialState() {
  _pathTweener.Kill();
  // The ramp must die too, or it would overwrite the currentSpeed reset below.
  _speedTweener.Kill();
  GetTransform().SetLocalPosition(_initiaPos);
  currentSpeed = 0;
}
