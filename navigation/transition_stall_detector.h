#pragma once

#include <cstdint>

#include "host/scene/component.h"

// Tells a developer when a transition waits on a unit that never calls back: the
// navigator has no time-out, so such a transition would silently keep every later show,
// add and go back refused. Reports once per transition, in developer builds only.
class TransitionStallDetector {
 public:
  static constexpr float DefaultLimitSeconds = 10.0f;

  explicit TransitionStallDetector(float limitSeconds = DefaultLimitSeconds) : _limit(limitSeconds) {}

  // Adds the seconds that passed to the transitions now running and reports those
  // that went past the limit.
  void Advance(float seconds);

 private:
  struct Watch {
    uint64_t serial = 0;
    float waited = 0;
    bool reported = false;
  };
  // True when the watched transition has just gone past the limit.
  bool Track(Watch& watch, bool busy, uint64_t serial, float seconds) const;

  float _limit;
  Watch _main;
  Watch _indie;
};

// The scene's watcher: advances the detector by the real time of every frame, so a
// slowed or paused game clock does not hide a stall.
class TransitionStallWatch : public host::Component {
 public:
  float LimitSeconds = TransitionStallDetector::DefaultLimitSeconds;

 protected:
  void OnStart() override { _detector = TransitionStallDetector(LimitSeconds); }
  void OnUpdate() override;

 private:
  TransitionStallDetector _detector;
};
