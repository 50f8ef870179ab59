#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/math/ray.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/render/camera.h"
#include "host/render/mesh.h"
#include "host/render/mesh_collider.h"
#include "host/render/mesh_filter.h"
#include "host/physics/rigid_body.h"
#include "host/scene/transform.h"
#include "host/ui/ui_graphic.h"

namespace Kovra::Extensions {

namespace General::GeneralExtensions {
void SetPositionX(host::Transform& transform, float newValue);
void SetPositionY(host::Transform& transform, float newValue);
void SetPositionZ(host::Transform& transform, float newValue);
void SetLocalPositionX(host::Transform& transform, float newValue);
void SetLocalPositionY(host::Transform& transform, float newValue);
void SetLocalPositionZ(host::Transform& transform, float newValue);
void SetVelocityX(host::RigidBody& rigidBody, float newValue);
void SetVelocityY(host::RigidBody& rigidBody, float newValue);
void SetVelocityZ(host::RigidBody& rigidBody, float newValue);
void TranslateLocal(host::Transform& transform, host::Vec3 translation);
// Sets the collider's mesh to none and back, so that its shape is made again from the
// mesh as it is now.
void ForceRefreshSharedMesh(host::MeshCollider& collider);
// Writes the shared mesh's vertices back unchanged, so that the mesh counts as edited
// (its bounds follow, its revision moves on); nothing without a mesh.
void ForceRefreshSharedMesh(host::MeshFilter& filter);
// The triangle indices, or none for a mesh without vertices.
std::vector<uint32_t> GetTrianglesSafe(const host::Mesh& mesh);
// The alpha of the renderer's "_Color" tint.
void SetAlpha(host::MeshRenderer& _material, float _alpha);
host::UIGraphic& Alpha(host::UIGraphic& _source, float _newAlpha);
}  // namespace General::GeneralExtensions

namespace MonoExtensions {
void SetPositionX(host::Transform& transform, float value);
void SetPositionY(host::Transform& transform, float value);
void SetPositionZ(host::Transform& transform, float value);
}  // namespace MonoExtensions

namespace ExtensionMethods {
void SetXScale(host::Transform& transform, float value);
void SetYScale(host::Transform& transform, float value);
void SetZScale(host::Transform& transform, float value);
// A point when position is true, else a direction (rotation only).
host::Vec3 WorldToLocalPosition(const host::Transform& transform, host::Vec3 worldPos, bool position);
host::Vec3 WorldToLocalDirection(const host::Transform& transform, host::Vec3 worldDirection);
host::Vec3 LocalToWorldDirection(const host::Transform& transform, host::Vec3 localDirection);
host::Ray GetRay(const host::Transform& transform);
}  // namespace ExtensionMethods

namespace TransformExtensions {
host::Vec3 LocalToWorldPosition(const host::Transform& transform, host::Vec3 localPosition);
host::Vec3 WorldToLocalPosition(const host::Transform& transform, host::Vec3 worldPosition);
float GetZDistanceFromCamera(const host::Transform& transform, const host::Camera& cam);
host::Vec3 ScreenPosition(const host::Transform& transform, const host::Camera& cam);
// The transform itself when its name matches, else the first match depth first.
host::Transform* FindChildTransform(host::Transform& transform, std::string_view name);
// Every active transform below, depth first; none when the object itself is inactive.
std::vector<host::Transform*> GetChildTransforms(host::Transform& transform);
// At once when immediate or while editing (not playing), else at the end of the frame.
void DestroyChildren(host::Transform& transform, bool immediate);
}  // namespace TransformExtensions

namespace ScreenExtensions {
host::Vec2 ScreenSize();
}  // namespace ScreenExtensions

}  // namespace Kovra::Extensions
