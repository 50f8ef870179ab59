/*
 * Holds shared handles to the character's root and its two sizers, which register themselves here
 * when they are created.
 */
#pragma once

#include "core/singletons/singo.h"
#include "gameplay/character/sizer_view.h"
#include "host/scene/ref.h"

// Where everyone reaches the character's root and its two rectangles.
class CharModel : public Singo<CharModel> {
 public:
  // Null until a root has been set, so callers must check it.
  host::Transform* CharRootTransform() const { return root_ ? &root_->GetTransform() : nullptr; }
  void SetCharRoot(host::Component& onRoot) { root_ = &onRoot; }

  SizerView* LogicCharSizer() const { return logic_.Get(); }
  SizerView* GraphicCharSizer() const { return graphic_.Get(); }
  // A later call replaces the sizer held before.
  void SetLogicCharSizer(SizerView* sizer) { logic_ = sizer; }
  void SetGraphicCharSizer(SizerView* sizer) { graphic_ = sizer; }

 private:
  host::Ref<host::Component> root_;
  host::Ref<SizerView> logic_;
  host::Ref<SizerView> graphic_;
};
