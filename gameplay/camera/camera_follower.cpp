/*
 * Copies the target's position plus the offset onto the camera, and axes that are not followed
 * keep the camera's own coordinate.
 */
#include "gameplay/camera/camera_follower.h"

#include "host/scene/transform.h"

void CameraFollower::OnLateUpdate() {
  if (!followAxis.Any() || !target) return;
  const host::Vec3 goal = target->GetTransform().Position() + offset;
  host::Vec3 position = GetTransform().Position();
  if (followAxis.x) position.x = goal.x;
  if (followAxis.y) position.y = goal.y;
  if (followAxis.z) position.z = goal.z;
  GetTransform().SetPosition(position);
}
