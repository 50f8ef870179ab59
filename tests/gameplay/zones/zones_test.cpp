/*
 * Drives the zone spawner, the zone pool, the miss check and the coins by firing game signals
 * directly, then reads the queue, the pool's idle counts and the recorded events. Started lays two
 * zones; a park takes the head off the queue and lays a new zone at the far end; Special_Reset
 * sends the queued zones back to the pool. Much of the state is static or reached through me(), so
 * the fixture sets it before each test and unhooks its listeners afterwards. A derived fixture
 * swaps in zones with sprites and a tween service for the animated cases.
 */
#include <optional>
#include <vector>

#include "registry/pg_sig.h"
#include "foundation/waller/waller.h"
#include "gameplay/camera/effect3d_director.h"
#include "gameplay/character/sizer_view.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "gameplay/coins/coins_collector_monos.h"
#include "gameplay/coins/coins_spawner.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "gameplay/session/game_session_state.h"
#include "gameplay/speed/game_speed_director.h"
#include "gameplay/views/multiple_sprite_animation_view.h"
#include "gameplay/views/parking_zone_blow_anim_view.h"
#include "gameplay/zones/lost_parking_zone_monos.h"
#include "gameplay/zones/parking_zone_model.h"
#include "gameplay/zones/parking_zone_pond.h"
#include "gameplay/zones/platform_spawner_monom.h"
#include "gameplay/zones/pond_holder.h"
#include "host/render/box_collider_2d.h"
#include "host/render/particle_system.h"
#include "host/log/log.h"
#include "host/tween/tween_service.h"
#include "tests/gameplay/path/path_fixture.h"
#include "tests/support/switch_off_deed.h"

namespace {

// Straight pieces up the y axis, so a chain distance is a height; a character with its
// logic sizer (and the miss check below it); the zone spawner with a fixed full-size
// spacing of 4.2.
class ZonesTest : public PathFixture {
 protected:
  void SetUp() override {
    PathFixture::SetUp();
    Morvane::Library::Waller::Settings().DeclareAnimations({264001, 264002}).Apply();
    // Start is 30 long, enough to hold the two zones laid at 20 and 24.2.
    AddStraight(*initial, "Start", 30.0f);
    AddStraight(*normal, "Up", 10.0f);
    PathBuilder::me()->Initialize(0.0f);
    // These are statics that outlive a test, so one that changes the speed, the streak or the
    // phase must not leak into the next. With the scale running from 1 to 1.75, a scale of 1 is
    // speed percentage 0.
    GameSpeedDirector::SpeedScale = 1.0f;
    GameSpeedDirector::MaxSpeedScale = 1.75f;
    PerfectStreakManager::ResetStreak();
    GameSessionState::Set(GameSessionPhase::Playing);

    // The objects nest as Char, Logic, Miss, so moving the character carries its sizer and the
    // miss check along.
    character = &engine.GetScene().CreateObject("Char");
    host::SceneObject& logicObject = engine.GetScene().CreateObject("Logic");
    logicObject.SetParent(character);
    logic = &logicObject.AddComponent<CharLogicSizerView>();
    logic->SetSize(::Size(1.875f, 1.875f));
    host::SceneObject& missObject = engine.GetScene().CreateObject("Miss");
    missObject.SetParent(&logicObject);
    miss = &missObject.AddComponent<LostParkingZoneMonos>();

    spawner = &engine.GetScene().CreateObject("Spawner").AddComponent<PlatformSpawnerMonom>();
    // With both ends of the range equal, the full-size spacing has one possible value and the
    // expected heights can be written as plain numbers.
    spawner->maxSizeMetaInf = spawner->maxSizeMetaSup = 4.2f;
    pgSIG::GP().GameLost.AddListener<&ZonesTest::OnLost>(this);
    PlatformSpawnerMonom::NewPlatformOnTheWay.Add(host::Event<float>::Handler::Bind<&ZonesTest::OnNewZone>(this));
  }
  // The signals outlive the fixture, so a handler left behind would call into a destroyed test.
  // Removal goes by a freshly bound handler, which has to name the same method and object as the
  // one added in SetUp.
  void TearDown() override {
    pgSIG::GP().GameLost.RemoveListener<&ZonesTest::OnLost>(this);
    PlatformSpawnerMonom::NewPlatformOnTheWay.Remove(host::Event<float>::Handler::Bind<&ZonesTest::OnNewZone>(this));
  }

  void OnLost(GameOverType type) { losses.push_back(type); }
  void OnNewZone(float distance) { zoneDistances.push_back(distance); }

  // World heights in queue order: index 0 is the zone to be parked on next, and higher indices lie
  // further up the path.
  std::vector<float> QueuedHeights() const {
    std::vector<float> heights;
    for (size_t i = 0; i < spawner->QueuedCount(); ++i) heights.push_back(spawner->Queued(i)->GetTransform().Position().y);
    return heights;
  }

  // Announces a park without moving the character, so a test decides the moment and the quality of
  // the park by itself.
  static void Parked(ParkingMode mode) { pgSIG::Char().CharParked.Fire(ParkingInfoTO{mode, std::nullopt}); }

  host::SceneObject* character = nullptr;
  CharLogicSizerView* logic = nullptr;
  LostParkingZoneMonos* miss = nullptr;
  PlatformSpawnerMonom* spawner = nullptr;
  // Both lists grow for the length of a test and are not cleared in between, so the back of
  // zoneDistances is the zone laid last.
  std::vector<GameOverType> losses;
  std::vector<float> zoneDistances;
};

TEST_F(ZonesTest, StartLaysTwoZonesAndAGoodParkRespacesForTheSmallerCharacter) {
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  EXPECT_EQ(zoneDistances, (std::vector<float>{20.0f, 24.2f}));
  const std::vector<float> heights = QueuedHeights();
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_NEAR(heights[0], 20.0f, 1e-3f);
  EXPECT_NEAR(heights[1], 24.2f, 1e-3f);
  EXPECT_EQ(ParkingZoneModel::me()->CurrentParkingZone(), spawner->Queued(0));

  logic->SetSize(::Size(0.9f, 0.9f));
  // (1.375 - 1) / (1.75 - 1) = 0.5.
  GameSpeedDirector::SpeedScale = 1.375f;  // speed percentage 0.5
  Parked(ParkingMode::Good);
  // The spacing runs from 3.55 at size 0.45 to the full 4.2 at size 1.875, a span of 1.425 in size
  // and 0.65 in distance. Size 0.9 gives 3.55 + 0.45 / 1.425 * 0.65, about 3.755, so the new zone
  // lies near 27.955.
  EXPECT_NEAR(spawner->NextPlatDistance(), 3.55f + (0.9f - 0.45f) / 1.425f * 0.65f, 1e-4f);
  EXPECT_NEAR(zoneDistances.back(), 24.2f + spawner->NextPlatDistance(), 1e-3f);
  // The parked head left the queue and the new zone joined it, so the count is unchanged.
  EXPECT_EQ(spawner->QueuedCount(), 2u);
  EXPECT_FLOAT_EQ(spawner->Queued(0)->Width(), 0.9f) << "the zones ahead take the new size";
}

// The zones are laid for a small character, which then grows before it parks. The order of calls
// matters: the new size is set first, then the growth is announced, and the park that follows acts
// on both. The zone that was next must not become the new head, and the two zones left must be a
// full 4.2 apart.
TEST_F(ZonesTest, AGrowthBlowsTheNextZoneAwayAndKeepsTwoFullSpacedZones) {
  logic->SetSize(::Size(0.45f, 0.45f));
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  ParkingZoneMonos* next = spawner->Queued(1);
  logic->SetSize(::Size(1.875f, 1.875f));
  pgSIG::Char().CharBeganGrowing.Fire();
  Parked(ParkingMode::Perfect);
  ASSERT_EQ(spawner->QueuedCount(), 2u);
  const std::vector<float> heights = QueuedHeights();
  EXPECT_NEAR(heights[1] - heights[0], 4.2f, 1e-3f);
  // Only the head is compared, because the pool may hand the same copy out again for the zone
  // behind it.
  EXPECT_NE(spawner->Queued(0), next);
}

// The plain zones of this fixture carry no blow view. The growth then logs an error and returns
// the zone to the pool straight away instead of leaving it stuck in a flight that cannot run.
TEST_F(ZonesTest, AZoneWithoutItsBlowViewLeavesAtOnce) {
  host::LogCapture log;
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  ParkingZoneMonos* next = spawner->Queued(1);
  pgSIG::Char().CharBeganGrowing.Fire();
  Parked(ParkingMode::Perfect);
  EXPECT_FALSE(next->IsBlownAway());
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "ParkingZoneBlowAnimView"));
  EXPECT_EQ(spawner->QueuedCount(), 2u) << "the pool hands the copy out again for the new zone";
}

// A parked zone stays active for one second, or longer when a long streak needs more time for its
// rings. One ring lasts 0.62 s, which is under the second, so streak 1 stays 1.0 s just like
// streak 0, while streak 12 stays 1.46 s. Each case is checked 0.05 s before and 0.05 s after its
// end, for example at 1.41 s and 1.51 s.
TEST_F(ZonesTest, AParkedZoneStaysForItsRings) {
  const struct {
    int streak;
    float stay;
  } cases[] = {{0, 1.0f}, {1, 1.0f}, {12, 1.46f}};
  for (const auto& c : cases) {
    // Empties the queue of the previous case, so Started lays a fresh pair and Queued(0) is again
    // an unparked zone.
    pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
    pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
    PerfectStreakManager::ResetStreak();
    for (int i = 0; i < c.streak; ++i) PerfectStreakManager::OnPerfect();
    ParkingZoneMonos* head = spawner->Queued(0);
    Parked(ParkingMode::Perfect);
    // The collider goes off with the park itself, long before the object does.
    EXPECT_FALSE(head->ColliderEnabled());
    engine.StepSeconds(c.stay - 0.05f);
    EXPECT_TRUE(head->Object().ActiveSelf()) << c.streak;
    engine.StepSeconds(0.1f);
    EXPECT_FALSE(head->Object().ActiveSelf()) << c.streak;
  }
  EXPECT_FLOAT_EQ(ParkingZoneMonos::ShockwavesDuration(1), 0.62f);
}

TEST_F(ZonesTest, ResetReturnsTheQueuedZonesAndLeavesNoCurrentZone) {
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
  EXPECT_EQ(spawner->QueuedCount(), 0u);
  EXPECT_EQ(ParkingZoneModel::me()->CurrentParkingZone(), nullptr);
  // Both zones lie idle in the pool and are not destroyed, which is why the next start brings this
  // count to zero without building new copies.
  EXPECT_EQ(ParkingZonePond::me()->IdleCount("ParkingZone_E"), 2u);
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  EXPECT_EQ(ParkingZonePond::me()->IdleCount("ParkingZone_E"), 0u) << "the pool hands the zones out again";
}

TEST_F(ZonesTest, TheMissCheckFiresOncePerGameAndOnlyInPlay) {
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  character->GetTransform().SetPosition(host::Vec3(0, 22.0f, 0));  // bottom edge 21.06 above the top 20.94
  engine.StepFrame();
  // The character is still past the zone in this second frame, so a check that did not disarm
  // itself would report a second miss.
  engine.StepFrame();
  EXPECT_EQ(losses, std::vector<GameOverType>{GameOverType::Miss});
  EXPECT_TRUE(Morvane::Library::Waller::IsAnimationRunning(264001));

  // A game already lost by a tap is not lost again by walking past.
  pgSIG::GP().GameToBeStarted.Fire();
  // The signal above readies the check for a new game while the character still stands beyond the
  // zone. Only the phase can hold the miss back here.
  GameSessionState::Set(GameSessionPhase::Lost);
  engine.StepFrame();
  EXPECT_EQ(losses.size(), 1u);
}

TEST_F(ZonesTest, CoinsLieBeyondTheirZoneAndGoBackOnReset) {
  host::SceneObject& coinsObject = engine.GetScene().CreateObject("Coins");
  CoinsSpawner& coins = coinsObject.AddComponent<CoinsSpawner>();
  // A chance of 1 takes the randomness out: each of the two zones gets its coin.
  coins.CoinChance = 1.0f;
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::ToStart);
  EXPECT_FLOAT_EQ(coins.ActiveCoinChance(), 1.0f);
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  ASSERT_EQ(coinsObject.ChildCount(), 2u);
  // The first zone is at 20, so its coin lies 1.75 further up the path.
  EXPECT_NEAR(coinsObject.Child(0).GetTransform().Position().y, 21.75f, 1e-3f);
  pgSIG::GP().ChangeGPComponentState.Fire(GPState::Special_Reset);
  EXPECT_EQ(coinsObject.ChildCount(), 0u);
  // Coins share the zones' pool under a name of their own, so their idle count is separate from
  // that of the zones.
  EXPECT_EQ(ParkingZonePond::me()->IdleCount("CoinInGp"), 2u);
}

// The pool comes through its holder; a coin touched goes back to it with a sparkle and a
// coin for the wallet, anything else touched is left alone.
TEST_F(ZonesTest, ACoinPickedUpSparklesPaysAndGoesBackToThePool) {
  ParkingZonePond& pond = engine.GetScene().CreateObject("ParkingZonePond").AddComponent<ParkingZonePond>();
  ASSERT_EQ(ParkingZonePond::me(), &pond);
  PondHolder& holder = engine.GetScene().CreateObject("PondHolder").AddComponent<PondHolder>();
  EXPECT_EQ(holder.ParkingZonePond.Get(), &pond) << "found by its object's name";
  EXPECT_EQ(PondHolder::Pond(), &pond);

  host::SceneObject& collectorObject = engine.GetScene().CreateObject("CoinCollector");
  host::SceneObject& sparkleObject = engine.GetScene().CreateObject("Sparkle");
  sparkleObject.SetParent(&collectorObject);
  host::ParticleSettings idle;
  // The system must be silent at first, so that IsPlaying later proves the collector started it.
  idle.playOnEnable = false;
  host::ParticleSystem& sparkle = sparkleObject.AddComponent<host::ParticleSystem>(idle);
  CoinsCollectorMonos& collector = collectorObject.AddComponent<CoinsCollectorMonos>();
  EXPECT_EQ(collector.PickParticle(), &sparkle);

  host::SceneObject& coins = engine.GetScene().CreateObject("Coins");
  host::SceneObject& coin = pond.Spawn("CoinInGp", coins);
  // The coin gets the collector's coin layer and the other object does not, which is the
  // difference the two touches below turn on.
  coin.SetLayer(CoinsCollectorMonos::CoinsLayer);
  host::SceneObject& other = engine.GetScene().CreateObject("Other");
  const float before = SoftCurrencyWalletModel::me()->GetBalance();

  // The trigger callback is called directly, so no physics step is needed. The object that is not
  // a coin goes first, to show that neither the sparkle nor the balance reacts to it.
  collector.OnTriggerEnter2D(other.AddComponent<host::BoxCollider2D>());
  EXPECT_FALSE(sparkle.IsPlaying());
  EXPECT_FLOAT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), before);

  collector.OnTriggerEnter2D(coin.AddComponent<host::BoxCollider2D>());
  EXPECT_TRUE(sparkle.IsPlaying());
  EXPECT_FLOAT_EQ(SoftCurrencyWalletModel::me()->GetBalance(), before + 1.0f);
  EXPECT_EQ(pond.IdleCount("CoinInGp"), 1u);
  EXPECT_EQ(coins.ChildCount(), 0u);
}

// Switching a copy off on its way back may destroy the copy itself or the pond: a copy
// gone is not queued to be handed out, and a pond gone is not read.
TEST_F(ZonesTest, ACopyWhoseSwitchOffDestroysItOrThePondIsNotQueued) {
  // The copy case must run first, because the pond case destroys the pool itself.
  for (const bool pond : {false, true}) {
    SCOPED_TRACE(pond ? "pond" : "copy");
    ParkingZonePond& pool = *ParkingZonePond::me();
    // The references tell afterwards who survived; the plain C++ references may dangle by then.
    const host::Ref<ParkingZonePond> poolAlive(&pool);
    pool.SetTemplate("Doomed", [](host::Scene& scene) -> host::SceneObject& {
      host::SceneObject& copy = scene.CreateObject("Doomed");
      copy.AddComponent<test_support::SwitchOffDeed>();
      return copy;
    });
    host::SceneObject& copy = pool.Spawn("Doomed", engine.GetScene().CreateObject("Holder"));
    const host::Ref<host::SceneObject> copyAlive(&copy);
    // The deed captures the loop's locals by reference. That holds because Despawn switches the
    // copy off, and so runs the deed, within the same pass.
    copy.GetComponent<test_support::SwitchOffDeed>()->deed = [&] {
      if (pond)
        engine.GetScene().DestroyImmediate(pool);
      else
        engine.GetScene().DestroyImmediate(copy);
    };
    pool.Despawn(copy);
    EXPECT_EQ(bool(copyAlive), pond);
    EXPECT_EQ(bool(poolAlive), !pond);
    // The short circuit matters: in the pond case the pool no longer exists and must not be asked
    // for its count.
    EXPECT_TRUE(pond || pool.IdleCount("Doomed") == 0u) << "a copy gone is not queued";
  }
}

// Zones built like the scene's template, with their pictures, on an engine that tweens.
class ZonePicturesTest : public ZonesTest {
 protected:
  // The template is replaced after the base setup but before Started is fired, so the zones a test
  // lays are all built from it.
  void SetUp() override {
    ZonesTest::SetUp();
    tweens.emplace(engine);
    ParkingZonePond::me()->SetTemplate("ParkingZone_E", [](host::Scene& scene) -> host::SceneObject& {
      host::SceneObject& zone = scene.CreateObject("ParkingZone_E");
      // The picture is the zone's first child and the sprites follow in the order they are made: 0
      // Interno, 1 Contorno, 2 Shadow, 3 Bottom. Picture() relies on this order.
      host::SceneObject& picture = scene.CreateObject("Visu");
      picture.SetParent(&zone);
      const auto sprite = [&](const char* name) {
        host::SceneObject& object = scene.CreateObject(name);
        object.SetParent(&picture);
        return &object.AddComponent<host::SpriteRenderer>();
      };
      host::SpriteRenderer* inner = sprite("Interno");
      host::SpriteRenderer* outline = sprite("Contorno");
      host::SpriteRenderer* shadow = sprite("Shadow");
      host::SpriteRenderer* bottom = sprite("Bottom");
      ParkingZoneMonos& monos = zone.AddComponent<ParkingZoneMonos>();
      monos.InternoSprite = inner;
      monos.ContornoSprite = outline;
      monos.shadow = shadow;
      monos.bottom = bottom;
      zone.AddComponent<MultipleSpriteAnimationView>();
      zone.AddComponent<ParkingZoneBlowAnimView>();
      return zone;
    });
  }
  // The fade switch sits on a shared director, so it is put back for later tests. The tween
  // service ends before the base teardown, while the engine it was built on still exists.
  void TearDown() override {
    Effect3D_Director::me()->platDoFade = false;
    tweens.reset();
    ZonesTest::TearDown();
  }

  static host::SpriteRenderer& Picture(ParkingZoneMonos& zone, size_t index) {
    return *zone.Object().Child(0).Child(index).GetComponent<host::SpriteRenderer>();
  }

  // Optional, so that the service starts after the base setup and can be ended at a chosen point
  // in TearDown.
  std::optional<host::TweenService> tweens;
};

TEST_F(ZonePicturesTest, AParkedZoneSinksOntoTheFloorFadesAndComesBackFresh) {
  Effect3D_Director::me()->platDoFade = true;
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  ParkingZoneMonos& zone = *spawner->Queued(0);
  host::SpriteRenderer& shadow = *zone.shadow;
  host::SpriteRenderer& bottom = *zone.bottom;
  EXPECT_FLOAT_EQ(shadow.Alpha(), 0.2f);
  EXPECT_FLOAT_EQ(shadow.GetTransform().LocalPosition().x, 0.4f);
  EXPECT_FLOAT_EQ(bottom.GetTransform().LocalPosition().y, -0.09f);
  EXPECT_EQ(zone.Object().Child(0).GetTransform().LocalScale().x, 0.0f) << "the picture pops from nothing";
  engine.StepSeconds(0.15f);
  EXPECT_NEAR(zone.Object().Child(0).GetTransform().LocalScale().x, 1.875f / 2.0f, 1e-4f);

  Parked(ParkingMode::Good);
  // At 0.6 s the sinking and the fade are over but the stay of 1 s is not. The next 0.5 s bring
  // the total to 1.1 s, past its end.
  engine.StepSeconds(0.6f);
  EXPECT_NEAR(shadow.GetTransform().LocalPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(shadow.Alpha(), 0.0f, 1e-4f);
  EXPECT_NEAR(bottom.GetTransform().LocalPosition().y, 0.0f, 1e-4f);
  EXPECT_NEAR(Picture(zone, 0).Alpha(), 0.0f, 1e-4f) << "the fade is on";
  EXPECT_TRUE(zone.Object().ActiveSelf()) << "the stay does not end with the fade";
  engine.StepSeconds(0.5f);
  ASSERT_FALSE(zone.Object().ActiveSelf());

  // The next park hands the same copy out again, looking new.
  Parked(ParkingMode::Good);
  // The first park found this zone still on show, so the pool had to supply a third copy. By the
  // second park the zone is idle again and becomes the new far end of the queue, where leftovers
  // of the fade or the sinking would show.
  ASSERT_EQ(spawner->Queued(1), &zone);
  EXPECT_FLOAT_EQ(Picture(zone, 0).Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(shadow.Alpha(), 0.2f);
  EXPECT_FLOAT_EQ(bottom.GetTransform().LocalPosition().y, -0.09f);
}

// Follows a blown-away zone through its whole flight of about one second: raised sorting orders,
// shadow and collider off, a climb of more than 15 units by 0.95 s, and the return to the pool by
// 1.05 s with its flag and position cleared.
TEST_F(ZonePicturesTest, ABlownAwayZoneIsDrawnAboveTheOthersWithoutShadow) {
  engine.GetScene().CreateObject("Graphic").AddComponent<CharGraphicSizerView>();  // the character, at the start
  logic->SetSize(::Size(0.45f, 0.45f));
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  ParkingZoneMonos& next = *spawner->Queued(1);
  EXPECT_EQ(next.InternoSprite->SortingOrder(), ParkingZoneMonos::DEFAULT_INTERNO_SORTING_ORDER);
  EXPECT_EQ(next.ContornoSprite->SortingOrder(), ParkingZoneMonos::DEFALUT_CONTORNO_SORTING_ORDER);
  logic->SetSize(::Size(1.875f, 1.875f));
  pgSIG::Char().CharBeganGrowing.Fire();
  Parked(ParkingMode::Perfect);
  EXPECT_EQ(next.InternoSprite->SortingOrder(), ParkingZoneMonos::BLOW_AWAY_INTERNO_SORTING_ORDER);
  EXPECT_EQ(next.ContornoSprite->SortingOrder(), ParkingZoneMonos::BLOW_AWAY_CONTORNO_SORTING_ORDER);
  EXPECT_FALSE(next.shadow->Enabled());
  EXPECT_TRUE(next.IsBlownAway());
  EXPECT_FALSE(next.ColliderEnabled());
  // Taken before the engine steps, so it is the height at which the flight begins.
  const float from = next.GetTransform().Position().y;
  engine.StepSeconds(0.95f);
  EXPECT_TRUE(next.Object().ActiveSelf());
  EXPECT_GT(next.GetTransform().Position().y, from + 15.0f) << "flying away from the character below";
  engine.StepSeconds(0.1f);
  EXPECT_FALSE(next.Object().ActiveSelf()) << "back in the pool when the flight ends";
  EXPECT_FALSE(next.IsBlownAway());
  EXPECT_EQ(next.GetTransform().LocalPosition(), host::Vec3(0, 0, 0));
}

TEST_F(ZonePicturesTest, AFlightCutShortDoesNotFollowTheCopyToItsNextUse) {
  logic->SetSize(::Size(0.45f, 0.45f));
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  ParkingZoneMonos& next = *spawner->Queued(1);
  logic->SetSize(::Size(1.875f, 1.875f));
  pgSIG::Char().CharBeganGrowing.Fire();
  Parked(ParkingMode::Perfect);
  engine.StepSeconds(0.3f);
  // Despite its name this returns the copy to the pool: the Spawn below hands out the very same
  // object.
  next.DestroyImmediately();
  host::SceneObject& holder = engine.GetScene().CreateObject("Holder");
  ASSERT_EQ(&ParkingZonePond::me()->Spawn("ParkingZone_E", holder), &next.Object());
  next.GetTransform().SetLocalPosition(host::Vec3(0, 0, 0));
  // One second is longer than what remained of the flight after 0.3 s, so a tween still attached
  // to the copy would have moved it or sent it back by now.
  engine.StepSeconds(1.0f);
  EXPECT_TRUE(next.Object().ActiveSelf()) << "the old flight does not send the copy in use back";
  EXPECT_EQ(next.GetTransform().LocalPosition(), host::Vec3(0, 0, 0));
}

TEST_F(ZonePicturesTest, TheZonesAheadGlideToTheCharactersOffset) {
  pgSIG::Char().CharEventHappened.Fire(CharEvent::Started);
  // Only the sizer is shifted, not the character's root, so it is the sizer's offset the zones
  // take over at the park. They glide there within 0.15 s and do not jump, hence the check at 0
  // first.
  logic->GetTransform().SetLocalPosition(host::Vec3(0.3f, 0, 0));
  Parked(ParkingMode::Good);
  ParkingZoneMonos& ahead = *spawner->Queued(0);
  EXPECT_NEAR(ahead.GetTransform().Position().x, 0.0f, 1e-4f);
  engine.StepSeconds(0.15f);
  EXPECT_NEAR(ahead.GetTransform().Position().x, 0.3f, 1e-4f);
}

}  // namespace
