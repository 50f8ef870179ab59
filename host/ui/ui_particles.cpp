#include "host/ui/ui_particles.h"

#include "host/scene/scene_object.h"
#include "host/ui/ui_view.h"

namespace host {

void UIParticleSystem::Render(const WorldView&, DrawList&, RenderScratch&) const {}

void UIParticleSystem::OnCreate() {
  if (Object().GetComponent<UIParticles>() == nullptr) Object().AddComponent<UIParticles>();
}

void UIParticles::RenderUI(const UIView& view, DrawList& list) const {
  const UIParticleSystem* particles = Object().GetComponent<UIParticleSystem>();
  if (particles == nullptr) return;
  // The canvas maps its space without shear, so one unit along x gives the scale.
  const Vec3 origin = GetTransform().Position();
  const float pixelsPerUnit = (view.ToCanvasPixels(origin + Vec3{1.0f, 0.0f, 0.0f}) - view.ToCanvasPixels(origin)).Magnitude();
  particles->DrawParticles(list, pixelsPerUnit, [&view](Vec3 world) { return view.ToCanvasPixels(world); });
}

}  // namespace host
