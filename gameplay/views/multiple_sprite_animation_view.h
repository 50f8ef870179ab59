#pragma once

#include <vector>

#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// Fades every picture of an object together (a zone's inner area, outline and the rest).
// The sprites are those of this object and its active descendants; they are gathered once,
// at creation, or at the first enabling when the object had none yet (a template whose
// pictures were added after this view).
class MultipleSpriteAnimationView : public host::Component {
 public:
  void SetAlpha(float alpha);
  void DoFade(float endValue, float duration);
  // Jumps every running fade to its end, so a new size never shows a half-faded picture.
  void DoCompleteFade();
  template <class Operation>
  void ApplyOnAllSprites(Operation operation) {
    for (const host::Ref<host::SpriteRenderer>& sprite : sprites_)
      if (host::SpriteRenderer* live = sprite.Get()) operation(*live);
  }
  size_t SpriteCount() const { return sprites_.size(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void CollectSprites();

  std::vector<host::Ref<host::SpriteRenderer>> sprites_;
};
