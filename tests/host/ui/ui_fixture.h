#pragma once

#include <string>

#include <gtest/gtest.h>

#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/input/input.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/input_dispatcher.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"

namespace host {

// A 1080x1920 screen with one overlay canvas carrying the input dispatcher.
class UIFixture : public ::testing::Test {
 protected:
  UIFixture() {
    Screen::SetSize(1080, 1920);
    SceneObject& root = Scene().CreateObject("UIScene");
    canvas = &root.AddComponent<Canvas>();
    dispatcher = &root.AddComponent<InputDispatcher>();
  }
  ~UIFixture() override { Screen::SetSize(1080, 1920); }

  host::Scene& Scene() { return engine.GetScene(); }

  // A rectangle pinned at the canvas centre plus `center`, of the given size.
  RectTransform& AddRect(const std::string& name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& object = Scene().CreateObject(name, parent != nullptr ? parent : &canvas->Object());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    return rect;
  }

  // A button with its touch image; counts its clicks.
  UIButton& AddButton(const std::string& name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
    RectTransform& rect = AddRect(name, center, size, parent);
    rect.Object().AddComponent<UIImage>();
    UIButton& button = rect.Object().AddComponent<UIButton>();
    button.OnClick().Add(Event<>::Handler::FromCallable(&button, this, [this, name] { clicks += name + " "; }));
    return button;
  }

  // A screen point at a canvas point (canvas centre origin, y up).
  Vec2 At(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

  void Tap(Vec2 canvasPoint) {
    input.Injector().Tap(At(canvasPoint));
    engine.StepFrames(2);
  }

  Engine engine;
  Input input{engine};
  Canvas* canvas = nullptr;
  InputDispatcher* dispatcher = nullptr;
  std::string clicks;
};

}  // namespace host
