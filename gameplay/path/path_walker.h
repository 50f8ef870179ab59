#pragma once

#include <cstdint>

#include "host/scene/component.h"

// Moves the character along the first buffered path piece at a constant speed along the
// curve, scaled at every fixed step by the game's speed scale. The walk advances on the
// frame update; a finished piece moves the buffer on and the walk goes on, the distance
// left over carried into the next piece.
class PathWalker : public host::Component {
 public:
  // The walk's present speed, read by the loss analytics.
  static inline float CurrentSpeed = 0.0f;
  static constexpr int32_t PathDevSoundId = 800;

  bool PathDevSound = false;
  float currentSpeed = 0.0f;

  void Initialize(float initaily) { _initialY = initaily; }
  void StartWalking(float speed);
  void StopWalking();
  void PauseWalking();
  void ResumeWalking();

  float InitialSpeed() const { return _initialSpeed; }
  bool IsWalking() const { return walking_; }
  bool IsPaused() const { return paused_; }
  // How far into the current piece the walk is.
  float DistanceAlongPiece() const { return along_; }

 protected:
  void OnFixedStep() override;
  void OnUpdate() override;

 private:
  void StartNextPath();
  void OnPathCompleted();
  void PlaceOnPath();

  float _initialSpeed = 0.0f;
  float _initialY = 0.0f;
  float timeScale_ = 1.0f;
  float along_ = 0.0f;
  bool walking_ = false;
  bool paused_ = false;
};
