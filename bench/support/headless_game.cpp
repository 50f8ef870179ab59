/*
 * Builds a headless game around one host runtime and takes it down again. The settings override
 * must be in place before the scene is built, and it lasts until the destructor clears it.
 */
#include "bench/support/headless_game.h"

#include "app/scene/game_scene.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/resources/resources.h"
#include "platform/stand_ins/stand_in_settings.h"

namespace bench_support {

HeadlessGame::HeadlessGame(const std::filesystem::path& data, float frameSeconds) {
  host::Application::SetPersistentDataPath(data);
  host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight);
  host::HostRuntimeOptions options;
  options.engine.frameSeconds = frameSeconds;
  runtime = std::make_unique<host::HostRuntime>(options);
  app::SceneOptions scene;
  scene.buildState = BuildState::Development;
  host::Resources::SetJsonOverride(platform::kStandInSettingsResource, {{"network", {{"online", false}}}});
  app::BuildGameScene(*runtime, scene);
}

HeadlessGame::~HeadlessGame() {
  // The runtime member is destroyed only after this body, so the engine object still exists while
  // the scene is released.
  runtime->GetEngine().Quit();
  app::ReleaseGameScene();
  host::Resources::ClearJsonOverrides();
}

}  // namespace bench_support
