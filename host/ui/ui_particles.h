#pragma once

#include "host/render/particle_system.h"
#include "host/ui/ui_graphic.h"

namespace host {

// A particle system on a canvas. It emits and moves its particles as any particle
// system does, in the canvas's space (canvas units, unless the canvas object is moved or
// scaled), but the world pass leaves it out: its UIParticles graphic, added with it,
// draws the particles in the canvas's hierarchy order, so they show over the pictures
// before them and under those after them, also on an overlay canvas.
class UIParticleSystem : public ParticleSystem {
 public:
  using ParticleSystem::ParticleSystem;

  void Render(const WorldView& view, DrawList& list, RenderScratch& scratch) const override;

 protected:
  void OnCreate() override;
};

// The canvas's drawing of the UIParticleSystem on the same object; it takes no touches.
class UIParticles : public UIGraphic {
 public:
  UIParticles() : UIGraphic(false) {}

  void RenderUI(const UIView& view, DrawList& list) const override;
};

}  // namespace host
