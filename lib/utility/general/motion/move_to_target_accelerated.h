#pragma once

#include "host/math/vec3.h"

namespace Kovra::Utils::X32556 {

// Moves a point (a camera position, say) towards a destination: speeding up to the top
// speed, slowing down near the end, then snapping onto the destination.
class MoveToTargetAccelerated {
 public:
  MoveToTargetAccelerated(float speedMin, float speedMax, float acceleration);

  void MoveTo(host::Vec3 destination);
  void MoveRelative(host::Vec3 offset, float acceleration);
  // One step from the current position by the engine's frame duration.
  host::Vec3 Tick(host::Vec3 position);
  host::Vec3 Tick(host::Vec3 position, float deltaTime);
  void Stop();

  bool IsActive() const { return m_isActive; }
  bool IsZoomingOut() const { return m_currentPosition.z > m_destination.z; }
  bool IsZoomingIn() const { return m_currentPosition.z < m_destination.z; }
  float Speed() const { return m_speed; }
  host::Vec3 Destination() const { return m_destination; }

 private:
  float m_speed = 0.0f;
  float m_speedMin;
  float m_speedMax;
  float m_initialAcceleration;
  float m_currentAcceleration;
  float m_distanceSQRToDecelerate = 0.0f;
  bool m_isActive = false;
  bool m_isAccelerating = false;
  host::Vec3 m_destination{};
  host::Vec3 m_currentPosition{};
};

}  // namespace Kovra::Utils::X32556
