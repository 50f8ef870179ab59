#include "app/scene/game_scene.h"

#include "host/render/camera.h"
#include "host/render/gradient_quad.h"
#include "host/render/sprite.h"
#include "host/render/sprite_renderer.h"
#include "host/render/text_renderer.h"

namespace app {
namespace {

// Turns slowly so a screenshot shows the frame loop ran; stands in for the game's scene
// until its subsystems are composed here.
class DemoSpinner : public host::Component {
 protected:
  void OnUpdate() override {
    GetTransform().Rotate({0, 0, 90.0f * host::Engine::Current().Time().DeltaTime()});
  }
};

}  // namespace

void BuildGameScene(host::HostRuntime& runtime) {
  host::Scene& scene = runtime.GetScene();
  host::SceneObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag(host::Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<host::Camera>();
  camera.SetOrthographicSize(9.6f);
  camera.SetBackgroundColor({0.12f, 0.12f, 0.18f, 1});
  cameraObject.GetTransform().SetPosition({0, 0, -10});

  host::SceneObject& background = scene.CreateObject("Background");
  auto& gradient = background.AddComponent<host::GradientQuad>();
  gradient.SetSize({10.8f, 19.2f});
  gradient.SetBottomColor({0.98f, 0.55f, 0.35f, 1});
  gradient.SetTopColor({0.35f, 0.45f, 0.95f, 1});
  background.GetTransform().SetPosition({0, 0, 10});

  host::SceneObject& spinner = scene.CreateObject("Spinner");
  spinner.AddComponent<host::SpriteRenderer>(
      host::Sprite::Shape("square", host::ShapeKind::RoundedRectangle, {200, 200}, 40.0f));
  spinner.AddComponent<DemoSpinner>();

  host::SceneObject& title = scene.CreateObject("Title");
  auto& text = title.AddComponent<host::TextRenderer>();
  text.SetText("vemto");
  text.SetSize(1.2f);
  text.SetColor(host::Color::White());
  title.GetTransform().SetPosition({0, 4, 0});
}

GameSummary ReadGameSummary() { return {}; }

}  // namespace app
