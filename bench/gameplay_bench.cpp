// One gameplay frame with the character walking the path, two zones ahead, coins on the
// way and the park effects running, with a count of heap allocations per frame once warm.
// The character parks perfectly on each zone it reaches, so the game never ends.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/allocation_counter.h"
#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "foundation/waller/waller.h"
#include "gameplay/character/char_model.h"
#include "gameplay/coins/coins_collector_monos.h"
#include "gameplay/coins/coins_spawner.h"
#include "gameplay/hud/score_view.h"
#include "gameplay/park/char_cutter_monos.h"
#include "gameplay/park/char_director.h"
#include "gameplay/park/char_grower_monos.h"
#include "gameplay/path/char_movement_manager.h"
#include "gameplay/path/path_walker.h"
#include "gameplay/path/paths_holder.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "gameplay/score/score_model.h"
#include "gameplay/session/game_session_state.h"
#include "gameplay/speed/game_speed_director.h"
#include "gameplay/zones/lost_parking_zone_monos.h"
#include "gameplay/zones/parking_zone_model.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "gameplay/zones/platform_spawner_monom.h"
#include "foundation/sound/sound_managers.h"
#include "host/audio/audio_source.h"
#include "host/engine/engine.h"
#include "host/render/box_collider_2d.h"
#include "host/render/physics_2d.h"
#include "host/store/prefs.h"
#include "navigation/models/tutorial_model.h"

namespace {

host::SceneObject& ChildOf(host::SceneObject& parent, const char* name) {
  host::SceneObject& child = parent.GetScene().CreateObject(name);
  child.SetParent(&parent);
  return child;
}

void AddPiece(PathsHolder& holder, const char* name, std::vector<host::Vec3> waypoints) {
  ChildOf(holder.Object(), name).AddComponent<PathPiece>().SetWaypoints(std::move(waypoints));
}

struct Game {
  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  host::Physics2D physics{engine};
  host::SceneObject* character = nullptr;

  Game() {
    Morvane::Persistency::JData::UsePrefs(prefs);
    Morvane::Library::Waller::Settings().DeclareAnimations({264001, 264002}).Apply();
    TutorialModel::me()->Deactivate();
    host::Scene& scene = engine.GetScene();
    auto& initial = scene.CreateObject("Initial").AddComponent<InitialPathsHolder>();
    auto& normal = scene.CreateObject("Normal").AddComponent<NormalPathsHolder>();
    AddPiece(initial, "Start", {{0, 0, 0}, {0.6f, 8, 0}, {-0.6f, 16, 0}, {0, 24, 0}});
    AddPiece(normal, "Wiggle", {{0, 0, 0}, {1, 4, 0}, {-1, 8, 0}, {0, 12, 0}});
    AddPiece(normal, "Straight", {{0, 0, 0}, {0, 10, 0}});

    character = &scene.CreateObject("Char");
    host::SceneObject& logic = ChildOf(*character, "Logic");
    logic.AddComponent<host::BoxCollider2D>().SetIsTrigger(true);
    logic.AddComponent<CharLogicSizerView>();
    logic.AddComponent<CoinsCollectorMonos>();
    ChildOf(logic, "Miss").AddComponent<LostParkingZoneMonos>();
    ChildOf(*character, "Graphic").AddComponent<CharGraphicSizerView>();
    ChildOf(*character, "Cutter").AddComponent<CharCutterMonos>();
    ChildOf(*character, "Grower").AddComponent<CharGrowerMonos>();
    character->AddComponent<PathWalker>();
    character->AddComponent<CharMovementManager>();
    character->AddComponent<CharDirector>();
    ParkingZonePond::me()->SetTemplate("CoinInGp", [](host::Scene& s) -> host::SceneObject& {
      host::SceneObject& coin = s.CreateObject("CoinInGp");
      coin.SetLayer(CoinsCollectorMonos::CoinsLayer);
      coin.AddComponent<host::BoxCollider2D>().SetSize(host::Vec2(0.5f, 0.5f));
      return coin;
    });
    scene.CreateObject("Spawner").AddComponent<PlatformSpawnerMonom>();
    scene.CreateObject("Coins").AddComponent<CoinsSpawner>().CoinChance = 0.5f;
    scene.CreateObject("Score").AddComponent<ScoreView>();
    GameSpeedDirector::me();
    // Silent sources for the sounds a park plays, as the scene's sound objects would be.
    host::SceneObject& sounds = scene.CreateObject("Sounds");
    for (int32_t id : {15, 202, 230, 231, 601, 602, 603, 604, 605, 606, 607, 608}) {
      Morvane::Library::SoundSystem::Implemetation::FxManager::AddSoundFx(
          id, ChildOf(sounds, "fx").AddComponent<host::AudioSource>(), true);
    }
    engine.StepFrame();

    GameSessionState::Set(GameSessionPhase::Playing);
    pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToStart);
  }

  // Parks once the character stands on the current zone. The score is brought back to 0
  // now and then, as a new game would: texts of scores beyond the cached range are made
  // once per new value, which a real game seldom reaches.
  void Frame() {
    if (ScoreModel::me()->GetCurrentScore() > 1000) ScoreModel::me()->ResetCurrentScore();
    engine.StepFrame();
    const ParkingZoneMonos* zone = ParkingZoneModel::me()->CurrentParkingZone();
    if (zone != nullptr && character->GetTransform().Position().y >= zone->GetTransform().Position().y) {
      pgSIG::Char().OnParkNowInput.Fire();
    }
  }
};

void BM_GameplayFrame(benchmark::State& state) {
  Game game;
  for (int i = 0; i < 600; ++i) game.Frame();  // warm: pools, buffers and queues at size
  const long before = bench_support::Allocations();
  long frames = 0;
  for (auto _ : state) {
    game.Frame();
    ++frames;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(frames));
  state.counters["playing"] = static_cast<double>(GameSessionState::IsPlaying());
  state.counters["score"] = static_cast<double>(ScoreModel::me()->GetCurrentScore());
  state.counters["coins"] = static_cast<double>(SoftCurrencyWalletModel::me()->GetBalance());
}
BENCHMARK(BM_GameplayFrame);

}  // namespace

BENCHMARK_MAIN();
