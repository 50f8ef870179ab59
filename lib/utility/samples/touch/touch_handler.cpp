/*
 * Each frame the first touch in the host's list drives a press, drag and release cycle. A press
 * casts a ray from the camera and keeps the object it hits in mGo; later messages go to that
 * object, wherever the finger has moved since. A click also needs the release ray to find the same
 * object. The static worldPos and screenPos are shared by every handler.
 */
#include "lib/utility/samples/touch/touch_handler.h"

#include "host/input/input.h"
#include "host/physics/physics_query.h"
#include "host/physics/raycast_hit.h"
#include "host/render/box_collider.h"
#include "host/render/camera.h"
#include "host/scene/scene.h"

namespace Kovra::Examples {
namespace {

constexpr float kMaxDistance = 300.0f;

template <class F>
void SendTo(host::SceneObject& object, F&& send) {
  for (ITouchMessageReceiver* receiver : object.GetComponents<ITouchMessageReceiver>()) send(*receiver);
}

}  // namespace

void TouchHandler::OnCreate() { mCam = GetComponent<host::Camera>(); }

void TouchHandler::OnUpdate() {
  if (host::Input* input = host::Input::TryCurrent()) Step(input->Touches());
}

void TouchHandler::Step(std::span<const host::Touch> touches) {
  if (touches.empty()) return;
  const host::Touch& touch = touches.front();
  switch (touch.phase) {
    case host::FingerPhase::Began:
      screenPos = touch.position;
      Press(touch.position);
      break;
    case host::FingerPhase::Moved:
      Drag(touch.position);
      break;
    case host::FingerPhase::Stationary:
      break;
    case host::FingerPhase::Ended:
    case host::FingerPhase::Canceled:
      Release(touch.position);
      break;
  }
}

// The pointer ray into the physics, within reach and on the receiving layers only.
host::SceneObject* TouchHandler::Raycast(host::Vec2 position) {
  if (mCam == nullptr) return nullptr;
  host::RaycastHit hit;
  if (!host::Physics::Raycast(GetScene(), mCam->ScreenPointToRay({position.x, position.y, 0}), hit, kMaxDistance,
                              eventReceiverMask))
    return nullptr;
  host::Collider* collider = hit.collider.Get();
  if (collider == nullptr) return nullptr;
  worldPos = hit.point;
  return &collider->Object();
}

void TouchHandler::Press(host::Vec2 position) {
  // The screen position stands in worldPos until Raycast replaces it with the hit point, so a
  // press that misses leaves screen coordinates there.
  worldPos = host::Vec3(position.x, position.y, 0);
  host::SceneObject* hit = Raycast(position);
  // Set before the messages go out, so Pressed() already answers inside OnPress. A miss clears it,
  // and the drags and release that follow then send nothing.
  mGo = hit;
  if (hit != nullptr) SendTo(*hit, [](ITouchMessageReceiver& r) { r.OnPress(true); });
}

void TouchHandler::Drag(host::Vec2 position) {
  host::SceneObject* pressed = mGo.Get();
  if (pressed == nullptr) return;
  const host::Vec2 delta{position.x - screenPos.x, position.y - screenPos.y};
  // A tiny step returns without moving screenPos, so small steps add up: two of 0.0008 in one
  // direction send a single drag of 0.0016.
  if (delta.Magnitude() <= 0.001f) return;
  // Called only to refresh worldPos; the object now under the finger does not matter to a drag.
  Raycast(position);
  SendTo(*pressed, [&](ITouchMessageReceiver& r) { r.OnDrag(delta); });
  screenPos = position;
}

void TouchHandler::Release(host::Vec2 position) {
  worldPos = host::Vec3(position.x, position.y, 0);
  host::SceneObject* pressed = mGo.Get();
  if (pressed == nullptr) return;
  if (Raycast(position) == pressed) SendTo(*pressed, [](ITouchMessageReceiver& r) { r.OnClick(); });
  // Read again because an OnClick receiver may have destroyed the object or changed the press.
  if (host::SceneObject* still = mGo.Get()) SendTo(*still, [](ITouchMessageReceiver& r) { r.OnPress(false); });
  mGo = nullptr;
}

}  // namespace Kovra::Examples
