// The game's theme: started once the start-up sequence has applied the stored music
// state, heard in the mixer, and following the music switch of the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/scene/game_scene.h"
#include "foundation/sound/sound_managers.h"
#include "host/audio/audio_mixer.h"
#include "host/audio/audio_source.h"
#include "host/audio/software_mixer_backend.h"
#include "host/backend/software_mixer.h"
#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/runtime/host_runtime.h"
#include "host/scene/scene_object.h"
#include "tests/support/temp_dir.h"

namespace {

using Morvane::Library::SoundSystem::Sounder;
using Morvane::Library::SoundSystem::VolumeState;

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override { host::AudioMixer::Shared().SetBackend(std::make_unique<host::SoftwareMixerBackend>(mixer)); }
  void TearDown() override {
    Shutdown();
    host::AudioMixer::Shared().SetBackend(nullptr);
  }

  void Boot() {
    host::Application::SetPersistentDataPath(data.Path());
    host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight);
    runtime = std::make_unique<host::HostRuntime>();
    app::BuildGameScene(*runtime, {});
  }
  void Shutdown() {
    if (!runtime) return;
    app::ReleaseGameScene();
    runtime.reset();
  }
  // Frames of the game with the mixer pulled alongside, as the audio device would.
  void StepSeconds(float seconds) {
    std::vector<float> out(800 * 2);
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60.0f)); ++frame) {
      runtime->GetEngine().StepFrame(1.0f / 60.0f);
      mixer.Mix(out.data(), 800);
    }
  }

  host::AudioSource* Theme() {
    host::SceneObject* object = runtime->GetScene().FindObjectByName("theme$1");
    return object != nullptr ? object->GetComponent<host::AudioSource>() : nullptr;
  }
  // The loudest sample the mixer gives over the next tenth of a second.
  float Loudness() {
    std::vector<float> out(4800 * 2, 0.0f);
    mixer.Mix(out.data(), 4800);
    float peak = 0.0f;
    for (const float sample : out) peak = std::max(peak, std::abs(sample));
    return peak;
  }

  host::SoftwareMixer mixer{48000};
  test_support::TempDir data{"vemto-music"};
  std::unique_ptr<host::HostRuntime> runtime;
};

TEST_F(MusicTest, TheThemeLoopsInTheMixerFromStartUpAndFollowsTheMusicSwitch) {
  Boot();
  ASSERT_NE(Theme(), nullptr);
  EXPECT_FALSE(Theme()->IsPlaying()) << "nothing sounds before the first frame";
  StepSeconds(3.0f);  // the start-up effects are over; only the looping theme is left
  EXPECT_TRUE(Theme()->IsPlaying());
  EXPECT_TRUE(Theme()->loop);
  EXPECT_TRUE(Sounder::Bgm().AnyInPlay());
  EXPECT_GT(Loudness(), 0.05f) << "the theme is heard";

  Sounder::Bgm().ToggleVolumeState();  // what the options' music button does
  StepSeconds(0.1f);
  EXPECT_FALSE(Theme()->IsPlaying());
  EXPECT_EQ(Loudness(), 0.0f);

  const float heldAt = Theme()->Time();
  Sounder::Bgm().ToggleVolumeState();
  StepSeconds(0.1f);
  EXPECT_TRUE(Theme()->IsPlaying());
  EXPECT_GE(Theme()->Time(), heldAt) << "it goes on where it was held";
  EXPECT_GT(Loudness(), 0.05f);
}

TEST_F(MusicTest, MusicSwitchedOffInAnEarlierRunStaysSilentUntilSwitchedOn) {
  Boot();
  StepSeconds(0.5f);
  Sounder::Bgm().SetVolumeState(VolumeState::Off);  // stored at once
  Shutdown();

  Boot();
  StepSeconds(3.0f);
  EXPECT_FALSE(Theme()->IsPlaying());
  EXPECT_EQ(Loudness(), 0.0f);
  EXPECT_TRUE(Sounder::Bgm().AnyInPlay()) << "the theme is in play, only not heard";

  Sounder::Bgm().SetVolumeState(VolumeState::On);
  StepSeconds(0.1f);
  EXPECT_TRUE(Theme()->IsPlaying());
  EXPECT_GT(Loudness(), 0.05f);
}

}  // namespace
