/*
 * Checks how clips get their length and samples from wave files, with silence standing in for
 * files that cannot be used, and how a source keeps its own playback time as the engine steps.
 */
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "tests/host/audio/wave_file.h"

namespace {

using audio_test::WriteWave;

TEST(AudioClip, WaveFilesAndSilence) {
  const auto root = std::filesystem::temp_directory_path() / ("audio_assets_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "sounds");
  // 800 samples at 8000 per second last 0.1 s, and 16384 of 32768 reads back as 0.5.
  WriteWave(root / "sounds" / "beep.wav", std::vector<int16_t>(800, 16384), 8000);
  std::ofstream(root / "sounds" / "broken.wav") << "not a wave";
  // The resource root is shared by the whole process, so it is saved here and put back at the end.
  const auto previous = host::Resources::Root();
  host::Resources::SetRoot(root);

  const auto beep = host::AudioClip::Load("beep");
  EXPECT_FLOAT_EQ(beep->Length(), 0.1f);
  // The length is known before the samples are in memory.
  EXPECT_FALSE(beep->IsLoaded());
  ASSERT_TRUE(beep->LoadAudioData());
  EXPECT_EQ(beep->Samples().size(), 800u);
  EXPECT_FLOAT_EQ(beep->Samples()[0], 0.5f);
  beep->UnloadAudioData();
  EXPECT_TRUE(beep->Samples().empty());

  host::LogCapture capture;
  const auto broken = host::AudioClip::Load("broken", 0.25f);
  EXPECT_FLOAT_EQ(broken->Length(), 0.25f) << "an unreadable file is silence of the asked length";
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "not a 16-bit PCM wave file"));
  EXPECT_FLOAT_EQ(host::AudioClip::Load("absent", 2.0f)->Length(), 2.0f);

  host::Resources::SetRoot(previous);
  std::filesystem::remove_all(root);
}

TEST(AudioSource, TimeFollowsPitchAndClipsEnd) {
  host::Engine engine;
  auto& source = engine.GetScene().CreateObject("s").AddComponent<host::AudioSource>();
  source.clip = host::AudioClip::Silence("s", 1.0f);
  source.pitch = 2.0f;
  source.Play();
  // At pitch 2 a quarter second plays half the clip. The 0.3 s after it would reach 1.1 s, past
  // the clip's 1 s, so the source stops.
  engine.StepSeconds(0.25f);
  EXPECT_NEAR(source.Time(), 0.5f, 0.02f);
  engine.StepSeconds(0.3f);
  EXPECT_FALSE(source.IsPlaying());

  source.loop = true;
  source.Play();
  // This plays 1.2 s of a 1 s clip, so only the loop keeps the source going.
  engine.StepSeconds(0.6f);
  EXPECT_TRUE(source.IsPlaying());
  source.Pause();
  const float paused = source.Time();
  engine.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(source.Time(), paused);
  source.UnPause();
  source.PlayOneShot(host::AudioClip::Silence("shot", 0.1f));
  EXPECT_EQ(source.OneShotsPlaying(), 1u);
  engine.StepSeconds(0.1f);
  EXPECT_EQ(source.OneShotsPlaying(), 0u);
}

}  // namespace
