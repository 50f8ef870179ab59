#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/collections/circle_list.h"
#include "host/math/color.h"
#include "host/math/vec3.h"
#include "host/render/camera.h"
#include "host/render/sprite_renderer.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

// When created and each time it is enabled, puts the renderer of its object on a
// sorting layer and order.
class SortingRenderLayerChanger : public host::Component {
 public:
  std::string sortingLayer;
  int orderInLayer = 0;

 protected:
  void OnCreate() override { Apply(); }
  void OnEnable() override { Apply(); }

 private:
  void Apply();
};

// Turns its object so that its forward axis points at a camera (the main camera when
// none is set): once when starting with lookOnlyOnAwake, otherwise every frame.
class LookAtCamera : public host::Component {
 public:
  host::Ref<host::Camera> lookAtCamera;
  bool lookOnlyOnAwake = false;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Look();
};

class CameraUtils {
 public:
  // Whether the point falls inside the main camera's viewport (edges included; depth
  // plays no part); false without a main camera.
  static bool IsPointVisible(host::Vec3 worldPosition);
};

// Paints the sprite of its object with its colours in turn, one every blinkRate seconds,
// the first at once. An empty colour list stops the component's creation with
// System::InvalidOperationException("Set alteast one color").
class SpriteBlinker : public host::Component {
 public:
  float blinkRate = 0.5f;
  std::vector<host::Color> blinkColors;
  bool playOnAwake = false;

  // Restarts from the first colour.
  void StartBlinking();
  // Ends the blink; the sprite keeps its colour.
  void StopBlinking();
  void PauseBlinking();
  void ResumeBlinking();
  bool IsBlinking() const { return job_.has_value(); }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct Job {
    float secondsToNextRun = 0.0f;
    bool paused = false;
  };
  void ActualBlink();

  std::optional<Morvane::Library::Zidovaz::CircleList<host::Color>> colorsCircleList;
  std::optional<Job> job_;
  host::Ref<host::SpriteRenderer> mySprite;
};
