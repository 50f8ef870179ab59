#include "app/scene/scene_parts.h"
#include "shell/inject/context_boot_roots.h"
#include "shell/startup/app_settings_initer.h"
#include "shell/startup/pg_build_initier.h"
#include "shell/startup/pg_deep_saver_initer.h"
#include "shell/startup/pg_initer_w_internet.h"
#include "shell/startup/pg_meta_initer.h"
#include "shell/startup/pg_models_initer.h"
#include "shell/startup/pg_sounds_volume_state_initer_monos.h"
#include "shell/startup/pg_timers_initers.h"
#include "shell/startup/pg_tracking_system_initer.h"
#include "shell/startup/startup_elements_director.h"
#include "foundation/net/internet_checker_by_url.h"
#include "foundation/sound/sounds_volume_state_storer.h"
#include "foundation/waller/pg_waller_initer.h"
#include "meta/timers/app_timer_counter_monom.h"
#include "services/devtools/autopilot_monos.h"
#include "services/sogan/sogan_initer.h"

namespace app::scene {

host::SceneObject& MakeObject(host::Scene& scene, std::string name, host::SceneObject* parent) {
  return scene.CreateObject(std::move(name), parent);
}

host::SceneObject& MakeDormant(host::Scene& scene, std::string name, host::SceneObject* parent) {
  host::SceneObject& object = scene.CreateObject(std::move(name), parent);
  object.SetActive(false);
  return object;
}

void BuildStartup(host::Scene& scene, const SceneOptions& options) {
  // The global context first: the scene context and every view fall back to it.
  MakeObject(scene, "GlobalContext").AddComponent<GlobalContextBootRoot>();
  MakeObject(scene, "SceneContext").AddComponent<SceneContextBootRoot>();

  // Stays switched off until the build state allows developer tools; what sits below it
  // is created only then, so a production run never has an autopilot at all.
  host::SceneObject& devStuff = MakeDormant(scene, "OnlyDevStuff");
  MakeObject(scene, "Autopilot", &devStuff).AddComponent<AutopilotMonos>();

  // The initialiser root runs the whole sequence when it is created, so every step's
  // initialiser sits below it before it is added.
  host::SceneObject& root = MakeObject(scene, "PGMetaIniter");
  MakeObject(scene, "AppSettingsIniter", &root).AddComponent<AppSettingsIniter>();
  host::SceneObject& saver = MakeObject(scene, "PGDeepSaverIniter", &root);
  saver.AddComponent<PGDeepSaverErrorsHandler>();
  saver.AddComponent<PGDeepSaverIniter>();
  host::SceneObject& volumes = MakeObject(scene, "PGSoundsVolumeStateIniter", &root);
  volumes.AddComponent<PGSoundsVolumeStateIniterMonos>();
  MakeObject(scene, "SoundsVolumeStateStorer", &volumes)
      .AddComponent<Morvane::Library::SoundSystem::SoundsVolumeStateStorerMonos>();
  host::SceneObject& models = MakeObject(scene, "PGModelsIniter", &root);
  host::SceneObject& timers = MakeObject(scene, "PGTimersIniters", &models);
  timers.AddComponent<AppTimerCounterMonom>();
  timers.AddComponent<PGTimersIniters>();
  models.AddComponent<PGModelsIniter>();

  host::SceneObject& build = MakeDormant(scene, "PGBuildInitier", &root);
  auto& buildInitier = build.AddComponent<PGBuildInitier>();
  buildInitier.stateOfBuild = options.buildState.value_or(kDefaultBuildState);
  buildInitier.OnlyDevStuffGo = &devStuff;
  Wake(build);

  MakeObject(scene, "PGTrackingSystemIniter", &root).AddComponent<PGTrackingSystemIniter>();
  MakeObject(scene, "PGWallerIniter", &root).AddComponent<PGWallerIniter>();
  // The checker takes its test addresses from the connectivity settings and answers
  // offline at once, sending nothing, while the network stand-in is off.
  host::SceneObject& network = MakeObject(scene, "PGIniterWInternet", &root);
  MakeObject(scene, "InternetCheckerByUrl", &network).AddComponent<Morvane::Library::Networking::InternetCheckerByUrl>();
  // The sign-in sits outside the root, as its own object: the network step holds it and
  // starts it; it tries two seconds later, by when the cloud saver listens for it.
  host::SceneObject& sogan = MakeObject(scene, "SoganIniter");
  sogan.AddComponent<SoganIniter_Android>();
  network.AddComponent<PGIniterWInternet>().soganIniter = &sogan.AddComponent<SoganIniterMonos>();
  root.AddComponent<PGMetaIniter>();

  MakeObject(scene, "StartupElementsDirector").AddComponent<StartupElementsDirector>();
}

}  // namespace app::scene
