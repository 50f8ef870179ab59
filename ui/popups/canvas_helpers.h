#pragma once

#include "core/singletons/mono_strange.h"
#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

// The UI canvas's size, read by the offer rows' layout.
class UICanvasHelper : public host::Component {
 public:
  host::RectTransform* getMyRectTransform() const { return myRectTransform.Get(); }
  host::Canvas* getMyCanvas() const { return uiCanvas.Get(); }
  host::Vec2 getSizeDelta() const;
  float getCanvasWidth() const { return getSizeDelta().x; }
  float getCanvasHeight() const { return getSizeDelta().y; }

 protected:
  void OnCreate() override;

 private:
  host::Ref<host::RectTransform> myRectTransform;
  host::Ref<host::Canvas> uiCanvas;
};

// Finds the UI scene object once, when created; readers that run earlier find nothing.
class GOFinderMonos : public MonoStrange {
 public:
  static host::SceneObject*& uiSceneGO();
  static UICanvasHelper*& uiCanvasHelper();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void grabUIRelatedGOs();
};

// Keeps a rectangle at the screen's proportions, following its width or its height.
class RectTransformScreenRatioAdapter : public host::Component {
 public:
  enum class MatchMode : int32_t { Width = 0, Height = 1 };
  MatchMode Match = MatchMode::Width;

  // The size delta for the given screen ratio (width over height).
  static host::Vec2 Adapted(host::Vec2 sizeDelta, MatchMode match, float screenRatio);

 protected:
  void OnCreate() override;
};
