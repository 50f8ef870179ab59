/*
 * Checks audio sources against a software mixer that no device drives: time in the mixer passes
 * only when a test calls Mix, and sources and voices exchange their state when the engine steps a
 * frame. A typical test therefore plays, mixes an exact number of frames, steps the engine and
 * then reads the source. The back end is installed in the shared AudioMixer, so each test has to
 * put the silent one back. The last test opens an SDL output on the dummy driver instead.
 */
#include "host/audio/software_mixer_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/audio/sdl_audio_output.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/scene/scene_object.h"
#include "tests/host/audio/wave_file.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

// The clip rate and the mixer's agree, so a frame mixed is a frame of the clip.
constexpr int kRate = 8000;
constexpr int kToneFrames = 800;     // 0.1 s
// The file holds 16384 in each sample, half of the 16-bit full scale of 32768.
constexpr float kToneLevel = 0.5f;  // every sample

class SoftwareMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(assets / "sounds");
    audio_test::WriteWave(assets / "sounds" / "tone.wav", std::vector<int16_t>(kToneFrames, 16384), kRate);
    std::ofstream(assets / "sounds" / "broken.wav") << "not a wave";
    previousRoot_ = Resources::Root();
    Resources::SetRoot(assets.Path());
    AudioMixer::Shared().SetBackend(std::make_unique<SoftwareMixerBackend>(mixer));
  }
  // The back end refers to the fixture's mixer, so it is taken out while that mixer still exists.
  void TearDown() override {
    AudioMixer::Shared().SetBackend(nullptr);
    Resources::SetRoot(previousRoot_);
  }

  // Makes a new object on each call, so sources from earlier calls stay in the scene. The fallback
  // length counts only for a clip whose file cannot be used.
  AudioSource& Source(const std::string& clipName, float fallbackSeconds = 1.0f) {
    auto& source = engine.GetScene().CreateObject(clipName).AddComponent<AudioSource>();
    source.clip = AudioClip::Load(clipName, fallbackSeconds);
    return source;
  }

  // The output is interleaved stereo: frame n has its left sample at 2n and its right one at 2n +
  // 1. Mixing also moves the voices forward by that many frames.
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
    mixer.Mix(out.data(), frames);
    return out;
  }
  float Peak(int frames) {
    const std::vector<float> out = Mix(frames);
    float peak = 0.0f;
    for (const float sample : out) peak = std::max(peak, std::abs(sample));
    return peak;
  }

  // Members are destroyed in reverse order, so the engine and its sources go before the mixer, and
  // the mixer before the asset folder.
  test_support::TempDir assets{"audio-backend"};
  SoftwareMixer mixer{kRate};
  Engine engine;

 private:
  std::filesystem::path previousRoot_;
};

TEST_F(SoftwareMixerBackendTest, PlayedClipSoundsAtTheSourcesVolume) {
  struct Case {
    float volume;
    bool mute;
    float expected;
  };
  for (const Case c : {Case{1.0f, false, kToneLevel}, Case{0.5f, false, kToneLevel / 2}, Case{1.0f, true, 0.0f}}) {
    AudioSource& source = Source("tone");
    source.volume = c.volume;
    source.mute = c.mute;
    source.Play();
    // Indices 100 and 101 are the left and right samples of frame 50.
    const std::vector<float> out = Mix(100);
    EXPECT_NEAR(out[100], c.expected, 1e-3f) << "volume " << c.volume << " mute " << c.mute;
    EXPECT_NEAR(out[101], c.expected, 1e-3f) << "a mono clip sounds on both sides";
    // Without this the voice would still sound in the next case and add to its level.
    source.Stop();
  }
}

// A source routed to a group sounds at its volume times every stage up to the master; a
// stage at its floor silences, and a change reaches a sounding voice on the next frame.
TEST_F(SoftwareMixerBackendTest, MixerGroupsScaleTheirVoicesDownToSilence) {
  auto master = std::make_shared<AudioMixerGroup>("Master");
  auto effects = std::make_shared<AudioMixerGroup>("FX", master);
  AudioSource& source = Source("tone");
  source.outputAudioMixerGroup = effects;
  // 10 to the power of -6.0206 / 20 is 0.5, so the tone's 0.5 comes out as 0.25.
  effects->SetVolumeDb(-6.0206f);  // half the amplitude
  source.Play();
  EXPECT_NEAR(Mix(10)[2], kToneLevel / 2, 1e-3f);
  master->SetVolumeDb(AudioMixerGroup::kSilenceDb);
  engine.StepFrame();
  EXPECT_EQ(Peak(10), 0.0f);
  master->SetVolumeDb(0.0f);
  effects->SetVolumeDb(0.0f);
  master->SetPitch(2.0f);
  engine.StepFrame();
  // The constant tone has the same level at double speed, so the master's pitch leaves the
  // amplitude alone.
  EXPECT_NEAR(Mix(10)[2], kToneLevel, 1e-3f);
  EXPECT_TRUE(source.IsPlaying());
  // The formula alone would give 0.00001; below the floor the gain is exactly zero.
  EXPECT_FLOAT_EQ(AudioMixerGroup::DecibelsToGain(-100.0f), 0.0f);
}

// A playback time set before Play is where the voice starts; set while playing, the
// voice goes on from there.
TEST_F(SoftwareMixerBackendTest, PlaybackTimeIsWhereTheVoiceSounds) {
  AudioSource& source = Source("tone");
  source.SetTime(0.075f);  // 600 of the 800 frames
  source.Play();
  // 600 + 199 leaves the voice on frame 799, one short of the end, and the single frame mixed next
  // finishes it.
  Mix(199);
  engine.StepFrame();
  EXPECT_NEAR(source.Time(), 799.0f / kRate, 1e-4f);
  Mix(1);
  engine.StepFrame();
  EXPECT_FALSE(source.IsPlaying());
  source.Play();  // the time set is used once
  source.SetTime(0.05f);
  // The second Play begins at frame 0 again, SetTime moves the voice to frame 400, and 100 more
  // frames make 500 / 8000 = 0.0625 s.
  Mix(100);
  engine.StepFrame();
  EXPECT_NEAR(source.Time(), 0.0625f, 1e-4f);
  source.SetTime(5.0f);  // held within the clip
  EXPECT_LE(source.Time(), 0.1f);
}

TEST_F(SoftwareMixerBackendTest, PitchSetsHowLongTheVoiceLastsAndTheSourceFollows) {
  for (const float pitch : {1.0f, 2.0f}) {
    AudioSource& source = Source("tone");
    source.pitch = pitch;
    source.Play();
    // At pitch 2 the 800 frames are used up after 400 mixed ones. Stopping one frame short and
    // then mixing the last pins the end to the exact frame.
    const int lasting = static_cast<int>(static_cast<float>(kToneFrames) / pitch);
    Mix(lasting - 1);
    engine.StepFrame();
    EXPECT_TRUE(source.IsPlaying()) << "pitch " << pitch;
    Mix(1);
    engine.StepFrame();
    EXPECT_FALSE(source.IsPlaying()) << "pitch " << pitch << ": the voice has ended";
    EXPECT_EQ(mixer.PlayingCount(), 0);
  }
}

TEST_F(SoftwareMixerBackendTest, TimeIsWhatTheMixerPlayedNotTheFrameClock) {
  AudioSource& source = Source("tone");
  source.Play();
  Mix(200);
  engine.StepFrame(1.0f);  // far longer than the clip: a source timing itself would have ended
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 200.0f / kRate, 1e-4f);
}

TEST_F(SoftwareMixerBackendTest, PauseHoldsAndStopSilences) {
  AudioSource& source = Source("tone");
  source.loop = true;
  source.Play();
  EXPECT_GT(Peak(2 * kToneFrames), 0.0f) << "a looping voice outlasts its clip";
  engine.StepFrame();
  // Read after a step, because the source learns the voice's position only then.
  const float heldAt = source.Time();

  source.Pause();
  // Frames mixed during the pause are silent and must not advance the voice either.
  EXPECT_EQ(Peak(200), 0.0f);
  engine.StepFrame();
  EXPECT_FLOAT_EQ(source.Time(), heldAt);

  source.UnPause();
  EXPECT_GT(Peak(200), 0.0f);

  source.Stop();
  EXPECT_EQ(Peak(200), 0.0f);
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST_F(SoftwareMixerBackendTest, PlayRestartsInsteadOfStackingVoices) {
  AudioSource& source = Source("tone");
  source.Play();
  Mix(300);
  source.Play();
  EXPECT_EQ(mixer.PlayingCount(), 1);
  // Two stacked voices would add up to 1.0 here.
  EXPECT_NEAR(Mix(1)[0], kToneLevel, 1e-3f);
  // With the frame above this makes 799 of 800 frames. A voice carried on from frame 300 would
  // have ended long before.
  Mix(kToneFrames - 2);
  engine.StepFrame();
  EXPECT_TRUE(source.IsPlaying()) << "the restarted voice runs its whole length";
}

TEST_F(SoftwareMixerBackendTest, SettingsChangedWhilePlayingReachTheVoiceNextFrame) {
  AudioSource& source = Source("tone");
  source.Play();
  source.volume = 0.5f;
  source.loop = true;
  // The changes are made after Play, and it is this step that carries them to the voice.
  engine.StepFrame();
  EXPECT_NEAR(Mix(1)[0], kToneLevel / 2, 1e-3f);
  Mix(3 * kToneFrames);
  engine.StepFrame();
  EXPECT_TRUE(source.IsPlaying()) << "looping was switched on after the start";
}

TEST_F(SoftwareMixerBackendTest, OneShotsOverlapWithTheirScaleAndEnd) {
  AudioSource& source = Source("tone");
  source.PlayOneShot(source.clip, 0.5f);
  source.PlayOneShot(source.clip, 0.5f);
  EXPECT_EQ(mixer.PlayingCount(), 2);
  // Two shots at scale 0.5 add up to one full tone: 2 * 0.5 * 0.5 = 0.5.
  EXPECT_NEAR(Mix(1)[0], 2 * 0.5f * kToneLevel, 1e-3f);
  Mix(kToneFrames);
  engine.StepFrame();
  EXPECT_EQ(source.OneShotsPlaying(), 0u);
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST_F(SoftwareMixerBackendTest, ClipLoadedIntoMemoryIsReadyBeforeItsFirstPlay) {
  AudioSource& source = Source("tone");
  ASSERT_TRUE(source.clip->LoadAudioData());
  // With the file gone, Play can only sound from the samples already in memory.
  std::filesystem::remove(assets / "sounds" / "tone.wav");
  source.Play();
  EXPECT_NEAR(Mix(1)[0], kToneLevel, 1e-3f) << "the sound was read when the clip was loaded";
}

TEST_F(SoftwareMixerBackendTest, ClipWithoutUsableFileWarnsOnceAndPlaysSilentForItsLength) {
  for (const std::string name : {"absent", "broken"}) {
    // The capture starts before the source is made, so it also catches the warning the broken file
    // gives while loading. Playing twice adds one warning, not two.
    LogCapture capture;
    AudioSource& source = Source(name, 0.5f);
    source.Play();
    source.Play();
    EXPECT_EQ(capture.Count(LogLevel::Warning), name == "absent" ? 1u : 2u)
        << name << ": one warning for the file (the unreadable one also warns when loaded)";
    EXPECT_EQ(Peak(200), 0.0f);
    EXPECT_EQ(mixer.PlayingCount(), 0);
    // No voice exists, so the source counts frame time itself: 0.25 s is within the 0.5 s length,
    // and 0.55 s is past it.
    engine.StepSeconds(0.25f);
    EXPECT_TRUE(source.IsPlaying()) << name;
    engine.StepSeconds(0.3f);
    EXPECT_FALSE(source.IsPlaying()) << name << ": timed by the source from the clip's length";
  }
}

// Covers three ways a voice can be orphaned: its source is destroyed, its source is destroyed
// without ever having been active, or the back end is replaced. The sources loop, so a count of
// zero cannot come from a clip that simply ran out.
TEST_F(SoftwareMixerBackendTest, NoVoiceOutlivesItsSourceOrTheBackEnd) {
  AudioSource& destroyed = Source("tone");
  destroyed.loop = true;
  destroyed.Play();
  engine.GetScene().DestroyImmediate(destroyed.Object());
  EXPECT_EQ(mixer.PlayingCount(), 0);

  SceneObject& neverActive = engine.GetScene().CreateObject("never active");
  // Switched off before the component is added, so the source never goes through being enabled or
  // disabled.
  neverActive.SetActive(false);
  auto& dormant = neverActive.AddComponent<AudioSource>();
  dormant.clip = AudioClip::Load("tone");
  dormant.loop = true;
  dormant.Play();
  engine.GetScene().DestroyImmediate(neverActive);
  EXPECT_EQ(mixer.PlayingCount(), 0) << "a source whose hooks never ran";

  AudioSource& source = Source("tone");
  source.loop = true;
  source.Play();
  AudioMixer::Shared().SetBackend(nullptr);
  EXPECT_EQ(mixer.PlayingCount(), 0);
  engine.StepFrame();
  EXPECT_TRUE(source.IsPlaying()) << "the silent back end leaves the source to time itself";
}

// Uses no fixture, since the output installs a back end of its own on Open and must leave the
// silent one in place on Close. Where the dummy driver cannot be opened the test is skipped and
// does not fail.
TEST(SdlAudioOutput, InstallsTheMixerWhileOpenAndPutsSilenceBack) {
  SdlAudioOutput output;
  if (!output.Open({.driver = "dummy"})) GTEST_SKIP() << "no dummy audio driver";
  EXPECT_NE(dynamic_cast<SoftwareMixerBackend*>(&AudioMixer::Shared().Backend()), nullptr);
  output.Close();
  EXPECT_NE(dynamic_cast<SilentAudioBackend*>(&AudioMixer::Shared().Backend()), nullptr);
  EXPECT_FALSE(output.IsOpen());
}

}  // namespace
}  // namespace host
