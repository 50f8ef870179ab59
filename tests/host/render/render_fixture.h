#pragma once

#include <string>

#include <gtest/gtest.h>

#include "host/backend/draw_list.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"

namespace host {

// An engine with a main camera at (0, 0, -10), orthographic size 5, on a 1080x1920
// screen: 192 canvas pixels per world unit, the world origin at canvas (540, 960).
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    Screen::SetSize(1080, 1920);
    SceneObject& object = Scene().CreateObject("Main Camera");
    object.SetTag(Camera::kMainCameraTag);
    object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &object.AddComponent<Camera>();
  }

  host::Scene& Scene() { return engine.GetScene(); }

  SpriteRenderer& AddSquare(const std::string& name, Color color, Vec3 position = {}) {
    SceneObject& object = Scene().CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>(Sprite::Shape(name, ShapeKind::Rectangle, {100, 100}));
    renderer.SetColor(color);
    return renderer;
  }

  const DrawList& Collect() {
    collector.Collect(Scene(), Screen::Size(), list);
    return list;
  }

  Engine engine;
  Camera* camera = nullptr;
  DrawListCollector collector;
  DrawList list;
};

// The colour a command is drawn in, for telling commands apart in order checks.
inline Color ColorOf(const DrawCommand& command) {
  if (const auto* shape = std::get_if<ShapeCommand>(&command)) return shape->color;
  if (const auto* quad = std::get_if<TexturedQuadCommand>(&command)) return quad->tint;
  if (const auto* text = std::get_if<TextCommand>(&command)) return text->color;
  return Color::Clear();
}

}  // namespace host
