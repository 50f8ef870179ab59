#pragma once

#include <vector>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween.h"

// Shows the children of its object one after another as frames, over AnimDuration, and
// ends with every frame off. A second Play while a run goes on starts a second run.
class FrameAnimation : public host::Component {
 public:
  float AnimDuration = 1.0f;

  void Play();
  void Kill();

 protected:
  void OnCreate() override;

 private:
  std::vector<host::Ref<host::SceneObject>> _animationFrame;
  float _timeBetweenFrame = 0;
  host::Sequence _currentAnim;
};
