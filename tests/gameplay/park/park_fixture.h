/*
 * Builds a character that can be parked on demand and records the resulting signals as short
 * strings. SetUp prepares the shared state, builds the scene, runs one frame and only then starts
 * listening; ParkAt moves the character and fires the park input; the On... handlers append to the
 * log. The tests compare that log as a whole, so changing a handler's text changes their expected
 * lists. The signals outlive the fixture, so TearDown has to unregister what SetUp registered.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "foundation/waller/waller.h"
#include "gameplay/character/char_model.h"
#include "gameplay/park/char_cutter_monos.h"
#include "gameplay/park/char_director.h"
#include "gameplay/park/char_grower_monos.h"
#include "gameplay/park/parking_mode_checker_monos.h"
#include "gameplay/park/perfect_streak_manager.h"
#include "gameplay/path/char_movement_manager.h"
#include "gameplay/path/path_walker.h"
#include "gameplay/session/game_session_state.h"
#include "gameplay/zones/parking_zone_model.h"
#include "host/engine/engine.h"
#include "host/store/prefs.h"

// A character (root with director, movement and walker; logic and graphic sizers; cutter
// and grower) and one current zone at (0, 20), in a game in play. The signals a park
// sends are written to `log` in the order they arrive.
class ParkFixture : public ::testing::Test {
 protected:
  // Side length of an uncut character. The expected widths in the tests are this value less the
  // offset.
  static constexpr float kFull = 1.875f;

  void SetUp() override {
    Morvane::Persistency::JData::UsePrefs(prefs);
    Morvane::Library::Waller::Settings().DeclareAnimations({264001, 264002}).Apply();
    // Streak and session phase are static and keep what the previous test left, so both are set
    // again before anything is built.
    PerfectStreakManager::ResetStreak();
    GameSessionState::Set(GameSessionPhase::Playing);

    host::Scene& scene = engine.GetScene();
    root = &scene.CreateObject("Char");
    logic = &Child("Logic").AddComponent<CharLogicSizerView>();
    graphic = &Child("Graphic").AddComponent<CharGraphicSizerView>();
    cutter = &Child("Cutter").AddComponent<CharCutterMonos>();
    grower = &Child("Grower").AddComponent<CharGrowerMonos>();
    walker = &root->AddComponent<PathWalker>();
    root->AddComponent<CharMovementManager>();
    // Added after the sizers, cutter, grower and walker, so those already exist when the director
    // starts.
    director = &root->AddComponent<CharDirector>();

    // A tight threshold lets the 0.3 offset of the cut examples count as a good park.
    ParkingModeCheckerMonos::me()->perfectThreshold = 0.2f;
    zone = &scene.CreateObject("Zone").AddComponent<ParkingZoneMonos>();
    ParkingZoneModel::me()->SetCurrentParkingZone(zone);
    // Must come before MatchCharSize, which would otherwise fit the zone to a character that has
    // no full size yet.
    engine.StepFrame();  // the director's first frame sets the full size
    zone->SetPosition(host::Vec3(0, 20, 0));
    zone->MatchCharSize();
    // Comes last so that signals sent while the scene is being built stay out of the log.
    Listen(true);
  }

  void TearDown() override { Listen(false); }

  host::SceneObject& Child(const char* name) {
    host::SceneObject& child = engine.GetScene().CreateObject(name);
    child.SetParent(root);
    return child;
  }

  // Puts the character at an offset from the zone and parks.
  void ParkAt(float dx, float dy) {
    root->GetTransform().SetPosition(host::Vec3(zone->parkPosition.x + dx, zone->parkPosition.y + dy, 0));
    zone->MatchCharSize();
    pgSIG::Char().OnParkNowInput.Fire();
  }

  // Both branches must name the same handlers. One missing from the second branch would leave a
  // signal calling into a destroyed fixture during the next test.
  void Listen(bool on) {
    auto& gp = pgSIG::GP();
    auto& ch = pgSIG::Char();
    if (on) {
      gp.GameTapEvent.AddListener<&ParkFixture::OnTap>(this);
      gp.GameLost.AddListener<&ParkFixture::OnLost>(this);
      gp.PlayCharAnimPuff.AddListener<&ParkFixture::OnPuff>(this);
      gp.PlayRandomSound.AddListener<&ParkFixture::OnSound>(this);
      ch.CharEventHappened.AddListener<&ParkFixture::OnCharEvent>(this);
      ch.CharParked.AddListener<&ParkFixture::OnParked>(this);
      ch.CharCutted.AddListener<&ParkFixture::OnCut>(this);
      ch.CharBeganGrowing.AddListener<&ParkFixture::OnBeganGrowing>(this);
      ch.CharWasGrowed.AddListener<&ParkFixture::OnGrowed>(this);
    } else {
      gp.GameTapEvent.RemoveListener<&ParkFixture::OnTap>(this);
      gp.GameLost.RemoveListener<&ParkFixture::OnLost>(this);
      gp.PlayCharAnimPuff.RemoveListener<&ParkFixture::OnPuff>(this);
      gp.PlayRandomSound.RemoveListener<&ParkFixture::OnSound>(this);
      ch.CharEventHappened.RemoveListener<&ParkFixture::OnCharEvent>(this);
      ch.CharParked.RemoveListener<&ParkFixture::OnParked>(this);
      ch.CharCutted.RemoveListener<&ParkFixture::OnCut>(this);
      ch.CharBeganGrowing.RemoveListener<&ParkFixture::OnBeganGrowing>(this);
      ch.CharWasGrowed.RemoveListener<&ParkFixture::OnGrowed>(this);
    }
  }

  template <class E>
  static std::string Name(E value) {
    for (const auto& member : EnumMembers<E>()) {
      if (member.value == value) return std::string(member.name);
    }
    return "?";
  }
  void OnTap(GameTapEvent e) { log.push_back("tap " + Name(e)); }
  void OnLost(GameOverType e) { log.push_back("lost " + Name(e)); }
  void OnPuff() { log.push_back("puff"); }
  void OnSound(RandomSound) { log.push_back("cut sound"); }
  void OnCharEvent(CharEvent e) { log.push_back("char " + Name(e)); }
  // Adds " with cut" only when the info carries a cut, and keeps the info so that a test can look
  // at the cut sides. Until the first park, lastParked is merely default-constructed.
  void OnParked(ParkingInfoTO info) {
    log.push_back("parked " + Name(info.ParkingMode) + (info.CutInfo ? " with cut" : ""));
    lastParked = info;
  }
  void OnCut(CutInfo) { log.push_back("cutted"); }
  void OnBeganGrowing() { log.push_back("began growing"); }
  void OnGrowed() { log.push_back("growed"); }

  // Outlives the engine, being declared before it, so components can still reach the store while
  // they are destroyed. The pointers below are owned by the scene.
  host::Prefs prefs = host::Prefs::InMemory();
  host::Engine engine;
  host::SceneObject* root = nullptr;
  CharLogicSizerView* logic = nullptr;
  CharGraphicSizerView* graphic = nullptr;
  CharCutterMonos* cutter = nullptr;
  CharGrowerMonos* grower = nullptr;
  PathWalker* walker = nullptr;
  CharDirector* director = nullptr;
  ParkingZoneMonos* zone = nullptr;
  std::vector<std::string> log;
  ParkingInfoTO lastParked;
};
