#pragma once

#include <array>
#include <vector>

#include "gameplay/path/path_piece.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/tween/ease.h"
#include "host/tween/tween.h"
#include "services/devtools/dev_inspector.h"
#include "services/devtools/input_attribute.h"

// The prototype mover: walks its own object along the authored path pieces on the
// host's Catmull-Rom path tween, an initial piece first and random normal ones after,
// speeding up from initialSpeed to maxSpeed the way a game does.
class PathManager : public host::Component {
 public:
  float currentSpeed = 0;
  float currentTimeScale = 1;
  float initialSpeed = 1;
  float maxSpeed = 10;
  float timeToReachMaxSpeed = 10;  // seconds
  host::Ease accelerationEase = host::Ease::Linear;
  float maxTimeScale = 0;

  void StartMovement();
  void ResetInitialState();

  static const std::array<MarkedHandler<PathManager>, 2> Handlers;

  // The running piece's tween; inactive between runs.
  const host::Tween& PathTween() const { return _pathTweener; }

 protected:
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  static constexpr int Resolution = 10;

  void StartPath(const PathPiece& piece);
  void StartRandomNormalPath();

  host::Vec3 _initiaPos;
  host::Tween _pathTweener;
  host::Tween _speedTweener;
  std::vector<host::Ref<PathPiece>> _initiaPaths;
  std::vector<host::Ref<PathPiece>> _normalPaths;
  DevInspector inspector_{"PathManager"};
};
