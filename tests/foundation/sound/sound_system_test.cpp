/*
 * Checks the sound effect and music managers, which play registered sounds by number, together
 * with the component that stores their volume states. A sound registers when its object becomes
 * active, under an id taken from the object's name, and leaves when the object is destroyed. Tests
 * play through the static Sounder and read the result from the audio source or the captured log.
 * Playback time advances with the engine's simulated seconds.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/sound/sound_components.h"
#include "foundation/sound/sound_managers.h"
#include "foundation/sound/sounds_volume_state_storer.h"
#include "foundation/store/jdata.h"
#include "host/audio/audio_source.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/store/prefs.h"

namespace {

using namespace Morvane::Library::SoundSystem;
using Implemetation::BgmManager;
using Implemetation::FxManager;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The managers are shared by all tests and some switch them off, so both start from On.
    Sounder::Fx().SetVolumeState(VolumeState::On);
    Sounder::Bgm().SetVolumeState(VolumeState::On);
  }

  // Builds a sound whose id comes from the name, such as 15 from "coin$15". The clip is silent but
  // has a real length, so playback can run out. The oneShot argument applies to effects and is
  // ignored for music.
  template <class SoundKind = SoundFxComponent>
  host::AudioSource& AddSound(const std::string& name, float length = 1.0f, bool oneShot = false) {
    host::SceneObject& object = engine.GetScene().CreateObject(name);
    object.SetActive(false);  // configure before creation runs
    auto& source = object.AddComponent<host::AudioSource>();
    source.clip = host::AudioClip::Silence(name, length);
    auto& sound = object.AddComponent<SoundKind>();
    if constexpr (std::is_same_v<SoundKind, SoundFxComponent>) sound.PlayAsOneShot = oneShot;
    object.SetActive(true);
    return source;
  }

  host::Engine engine;
};

TEST_F(SoundTest, IdsComeFromObjectNames) {
  host::LogCapture capture;
  // The digits after the dollar sign are the id, and a name of digits alone works too. "fx$" and
  // "fx$a1" both fall back to 0, so the second of them collides and is rejected.
  host::AudioSource& a = AddSound("fx$12");
  host::AudioSource& b = AddSound("13");
  AddSound("fx$");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Nobody sound ID found in go: fx$"));
  host::AudioSource& zero = AddSound("fx$a1");
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Nobody sound ID found in go: fx$a1"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "SoundFx '0' already added!"))
      << "the second name without an id collides on 0";

  Sounder::Fx().Play(12);
  Sounder::Fx().Play(13);
  EXPECT_EQ(a.PlayCount(), 1);
  EXPECT_EQ(b.PlayCount(), 1);
  Sounder::Fx().Play(0);
  EXPECT_EQ(zero.PlayCount(), 0) << "the first object registered under 0 plays, not the rejected one";
}

TEST_F(SoundTest, TheVolumeStateGatesNewPlaysOnly) {
  host::AudioSource& coin = AddSound("coin$15", 2.0f);
  Sounder::Fx().Play(15);
  // The capture starts after the audible play, so an entry could come only from the gated one.
  host::LogCapture capture;
  Sounder::Fx().SetVolumeState(VolumeState::Off);
  Sounder::Fx().Play(15);
  EXPECT_EQ(coin.PlayCount(), 1);
  EXPECT_TRUE(capture.Entries().empty()) << "a gated play is silent";
  engine.StepSeconds(1.0f);
  EXPECT_TRUE(coin.IsPlaying()) << "a sound already playing goes on";
  // 1.0 + 1.1 = 2.1 s, just past the clip's length of 2 s.
  engine.StepSeconds(1.1f);
  EXPECT_FALSE(coin.IsPlaying());

  // The id is looked up before the volume state is considered, so a wrong id is reported even
  // while effects are off.
  Sounder::Fx().Play(4040);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "SoundFx '4040' not found!")) << "whatever the state";
}

TEST_F(SoundTest, ParametersClampAndBecomeTheNextDefaults) {
  host::AudioSource& coin = AddSound("coin$16");
  // Changed after registration, so the defaults still hold a volume of 1. Since only the pitch is
  // set in the parameters, the play puts the volume back to 1 and clamps the pitch from 5 to 3.
  coin.volume = 0.4f;
  Sounder::Fx().PlayParameterized(16, SoundParameters().SetPitch(5));
  EXPECT_FLOAT_EQ(coin.pitch, 3.0f);
  EXPECT_FLOAT_EQ(coin.volume, 1.0f) << "unflagged settings come from the defaults taken at registration";
  Sounder::Fx().Play(16);
  EXPECT_FLOAT_EQ(coin.pitch, 3.0f) << "a default play keeps what the parameterized play left";

  // All four values lie outside their ranges and are pulled to the nearest limit, for example a
  // priority of 300 to 256.
  const SoundParameters clamped = SoundParameters().SetPriority(300).SetVolume(-1).SetReverbZoneMix(2).SetStereoPan(-4);
  EXPECT_EQ(clamped.Values.priority, 256);
  EXPECT_FLOAT_EQ(clamped.Values.volume, 0.0f);
  EXPECT_FLOAT_EQ(clamped.Values.reverbZoneMix, 1.1f);
  EXPECT_FLOAT_EQ(clamped.Values.panStereo, -1.0f);
  SoundParameters reset = clamped;
  // Reset clears the flags that mark settings as chosen but leaves the values, so a value alone
  // does not show that it was set.
  reset.Reset();
  EXPECT_FALSE(reset.IsPrioritySetted);
  EXPECT_EQ(reset.Values.priority, 256);
}

TEST_F(SoundTest, OneShotsOverlapAndPlainPlaysRestart) {
  host::AudioSource& shot = AddSound("tap$200", 1.0f, true);
  Sounder::Fx().Play(200);
  // No time passes between the two plays, so both one-shots of 1 s are still running.
  Sounder::Fx().Play(200);
  EXPECT_EQ(shot.OneShotsPlaying(), 2u);
  host::AudioSource& plain = AddSound("count$202", 1.0f);
  Sounder::Fx().Play(202);
  // Half of the clip has played. The second play starts again from 0, otherwise the time would
  // still be near 0.5.
  engine.StepSeconds(0.5f);
  Sounder::Fx().Play(202);
  EXPECT_LT(plain.Time(), 0.1f);
}

TEST_F(SoundTest, MusicCountsAsInPlayEvenWhenSilenced) {
  host::AudioSource& tune = AddSound<BgmComponent>("tune$1");
  Sounder::Bgm().SetVolumeState(VolumeState::Off);
  // The tune is remembered as in play although the state keeps it from sounding, and it stays so
  // until Stop.
  Sounder::Bgm().Play(1);
  EXPECT_FALSE(tune.IsPlaying());
  EXPECT_TRUE(Sounder::Bgm().AnyInPlay());
  Sounder::Bgm().Stop();
  EXPECT_FALSE(Sounder::Bgm().AnyInPlay());
  host::LogCapture capture;
  Sounder::Bgm().Play(99);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Bgm '99' not found! It can not be played."));
}

TEST_F(SoundTest, DestroyedSoundObjectsUnregister) {
  AddSound("gone$300");
  engine.GetScene().Destroy(*engine.GetScene().FindObjectByName("gone$300"));
  // The frame carries out the destruction, and with it the sound's removal from the manager.
  engine.StepFrame();
  host::LogCapture capture;
  Sounder::Fx().Play(300);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "SoundFx '300' not found!"));
}

TEST_F(SoundTest, StoredVolumeStatesLoadAndEveryChangeIsSaved) {
  // An in-memory store keeps the test away from real preferences. Key 1008 holds the state of
  // effects and 1009 that of music, with 0 for Off.
  host::Prefs prefs = host::Prefs::InMemory();
  Morvane::Persistency::JData::UsePrefs(prefs);
  auto& storer = engine.GetScene().CreateObject("volumes").AddComponent<SoundsVolumeStateStorerMonos>();
  storer.InitSoundsVolumeState();
  EXPECT_EQ(Sounder::Fx().GetVolumeState(), VolumeState::On);
  EXPECT_FALSE(prefs.HasKey("1008")) << "nothing is written until the player changes a state";
  EXPECT_FALSE(prefs.HasUnsavedChanges());

  // Effects are On after SetUp, so the toggle turns them Off and stores 0.
  Sounder::Fx().ToggleVolumeState();
  EXPECT_EQ(prefs.GetInt("1008", -1), 0);
  EXPECT_FALSE(prefs.HasUnsavedChanges()) << "saved with auto-commit";
  Sounder::Fx().SetVolumeState(VolumeState::Off);
  Sounder::Bgm().SetVolumeState(VolumeState::Off);
  EXPECT_EQ(prefs.GetInt("1009", -1), 0);

  Sounder::Fx().SetVolumeState(VolumeState::On);
  // Written straight to the store, behind the manager's back, so the two disagree. Initialising
  // must then take the stored Off over the current On.
  prefs.SetInt("1008", 0);
  storer.InitSoundsVolumeState();
  EXPECT_EQ(Sounder::Fx().GetVolumeState(), VolumeState::Off) << "a stored Off is applied at start-up";
  // The storer is removed while the local prefs still exist, because it saves every change of
  // state.
  engine.GetScene().Destroy(storer.Object());
  engine.StepFrame();
}

}  // namespace

namespace {

TEST_F(SoundTest, PlayItPlaysTheClipOnceAndClearsItself) {
  host::AudioSource& source = AddSound("fx$40");
  auto& sound = *source.Object().GetComponent<SoundFxComponent>();
  // Called directly here to stand for an edit of the component's settings.
  sound.OnSettingsEdited();
  EXPECT_EQ(source.PlayCount(), 0) << "editing without PlayIt plays nothing";

  sound.PlayIt = true;
  sound.OnSettingsEdited();
  EXPECT_FALSE(sound.PlayIt);
  EXPECT_EQ(sound.myAudioSource.Get(), &source) << "the object's source is taken when none is held";
  EXPECT_EQ(source.PlayCount(), 1);
  EXPECT_EQ(source.OneShotsPlaying(), 1u) << "as a one-shot";
  // The previous call cleared PlayIt, so another edit finds nothing to play.
  sound.OnSettingsEdited();
  EXPECT_EQ(source.PlayCount(), 1) << "once per setting of PlayIt";
}

}  // namespace
