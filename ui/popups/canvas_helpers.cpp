/*
 * Gives access to the UI canvas and fits rectangles to the screen's proportions. GOFinderMonos
 * looks up the UI scene object by name and keeps it and its UICanvasHelper in statics until it is
 * destroyed.
 */
#include "ui/popups/canvas_helpers.h"

#include "host/device/screen.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

void UICanvasHelper::OnCreate() {
  myRectTransform = GetComponent<host::RectTransform>();
  uiCanvas = GetComponent<host::Canvas>();
}

host::Vec2 UICanvasHelper::getSizeDelta() const {
  // Reports a zero size while there is no rectangle, which is also the case before OnCreate.
  return myRectTransform != nullptr ? myRectTransform->SizeDelta() : host::Vec2(0, 0);
}

host::SceneObject*& GOFinderMonos::uiSceneGO() {
  static host::SceneObject* object = nullptr;
  return object;
}

UICanvasHelper*& GOFinderMonos::uiCanvasHelper() {
  static UICanvasHelper* helper = nullptr;
  return helper;
}

void GOFinderMonos::OnCreate() {
  MonoStrange::OnCreate();
  grabUIRelatedGOs();
}

void GOFinderMonos::OnDestroy() {
  // The statics must not outlive the scene they point into.
  uiSceneGO() = nullptr;
  uiCanvasHelper() = nullptr;
  MonoStrange::OnDestroy();
}

void GOFinderMonos::grabUIRelatedGOs() {
  uiSceneGO() = GetScene().FindObjectByName("UIScene_NOCU", true);
  // Stays null when the scene object is not found or has no helper, so readers have to check it.
  uiCanvasHelper() = uiSceneGO() != nullptr ? uiSceneGO()->GetComponent<UICanvasHelper>() : nullptr;
}

host::Vec2 RectTransformScreenRatioAdapter::Adapted(host::Vec2 sizeDelta, MatchMode match, float screenRatio) {
  // With a ratio of 0.5, a size of (300, 800) becomes (400, 800) when matching height and (300,
  // 600) when matching width.
  if (match == MatchMode::Height) return host::Vec2(screenRatio * sizeDelta.y, sizeDelta.y);
  // Guards the division below; a ratio of zero or less leaves the size unchanged.
  if (screenRatio <= 0) return sizeDelta;
  return host::Vec2(sizeDelta.x, sizeDelta.x * (1 / screenRatio));
}

void RectTransformScreenRatioAdapter::OnCreate() {
  auto* rect = GetComponent<host::RectTransform>();
  // Applied once, so a later change of the screen ratio does not resize the rectangle.
  if (rect != nullptr) rect->SetSizeDelta(Adapted(rect->SizeDelta(), Match, host::Screen::Ratio()));
}
