/*
 * Steps a point towards a destination with a speed carried from tick to tick. MoveTo and
 * MoveRelative only set the goal; the caller passes the real position to Tick and applies the one
 * returned. Arrival or Stop ends the move.
 */
#include "lib/utility/general/motion/move_to_target_accelerated.h"

#include <algorithm>

#include "host/engine/engine.h"

namespace Kovra::Utils::X32556 {

MoveToTargetAccelerated::MoveToTargetAccelerated(float speedMin, float speedMax, float acceleration)
    : m_speedMin(speedMin),
      m_speedMax(speedMax),
      m_initialAcceleration(acceleration),
      m_currentAcceleration(acceleration) {}

// Speed is kept, so a new target in mid-move causes no halt.
void MoveToTargetAccelerated::MoveTo(host::Vec3 destination) {
  m_destination = destination;
  m_isActive = true;
  m_isAccelerating = true;
}

void MoveToTargetAccelerated::MoveRelative(host::Vec3 offset, float acceleration) {
  // Offsets add up during a move: heading for 10, two offsets of 5 give 20. At rest, the base is
  // the position last seen by Tick.
  if (m_isActive) {
    m_destination += offset;
  } else {
    m_destination = m_currentPosition + offset;
    m_isActive = true;
  }
  m_currentAcceleration = acceleration;
  m_isAccelerating = true;
}

host::Vec3 MoveToTargetAccelerated::Tick(host::Vec3 position) {
  return Tick(position, host::Engine::Current().Time().DeltaTime());
}

host::Vec3 MoveToTargetAccelerated::Tick(host::Vec3 position, float dt) {
  m_currentPosition = position;
  if (!m_isActive) {
    m_speed = 0.0f;
    // Drops the acceleration that MoveRelative set for the finished move.
    m_currentAcceleration = m_initialAcceleration;
    return m_currentPosition;
  }
  const host::Vec3 delta = m_destination - m_currentPosition;
  const float dist2 = delta.SqrMagnitude();
  const host::Vec3 dir = delta.Normalized();
  if (m_isAccelerating) {
    m_speed = std::min(m_speed + m_currentAcceleration * dt, m_speedMax);
    const float d = m_speed * m_speed * dt * 0.5f / m_currentAcceleration;
    m_distanceSQRToDecelerate = d * d;
    if (dist2 < d * d) m_isAccelerating = false;
  } else {
    m_speed = std::max(m_speed - m_currentAcceleration * dt, m_speedMin);
  }
  const float step = m_speed * dt;
  // Prevents overshoot: at speed 20 and dt 0.02 the step is 0.4, so a remaining 0.3 snaps.
  if (dist2 <= step * step) {
    m_currentPosition = m_destination;
    m_isActive = false;
  } else {
    m_currentPosition += dir * step;
  }
  return m_currentPosition;
}

void MoveToTargetAccelerated::Stop() {
  m_isActive = false;
  m_speed = 0.0f;
  m_currentAcceleration = m_initialAcceleration;
  // Makes both zoom queries false.
  m_destination = m_currentPosition;
}

}  // namespace Kovra::Utils::X32556
