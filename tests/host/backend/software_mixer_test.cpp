/*
 * Checks the software mixer by playing clips with known sample values and reading back what Mix
 * writes, then checks the SDL device that pulls from a MixSource. In the mixer cases time passes
 * only through Mix calls, so voice positions can be predicted to the frame. Output is interleaved
 * stereo: frame n has its left sample at 2 * n and its right one at 2 * n + 1. The device cases
 * run against a dummy driver, an unknown driver and a local server that never replies, so they
 * need no sound card.
 */
#include "host/backend/software_mixer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "host/backend/sdl_audio.h"
#include "host/log/log.h"
#include "tests/support/temp_dir.h"

namespace host {
namespace {

constexpr int kRate = 48000;

// A clip whose frame i holds i / length, so an output sample tells where the voice was.
std::shared_ptr<const MixerClip> Ramp(size_t length) {
  auto clip = std::make_shared<MixerClip>();
  for (size_t i = 0; i < length; ++i) clip->samples.push_back(static_cast<float>(i) / static_cast<float>(length));
  return clip;
}

// The length counts frames, not samples, so a stereo clip of 10 frames holds 20 values.
std::shared_ptr<const MixerClip> Constant(float value, size_t length, int channels = 1) {
  auto clip = std::make_shared<MixerClip>();
  clip->channels = channels;
  clip->samples.assign(length * static_cast<size_t>(channels), value);
  return clip;
}

// Moves every playing voice on by this many frames, even when the caller drops the result. The
// buffer starts at zero and has two floats per frame.
std::vector<float> MixFrames(SoftwareMixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2, 0.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(SoftwareMixer, PitchChangesHowLongAVoiceLasts) {
  struct Case {
    float pitch;
    int lastingFrames;
  };
  for (const Case c : {Case{1.0f, 1000}, Case{2.0f, 500}, Case{0.5f, 2000}}) {
    SoftwareMixer mixer(kRate);
    const VoiceId voice = mixer.Play(Ramp(1000), {.pitch = c.pitch});
    // Stopping one frame short and then mixing one more pins the end exactly: at pitch 2, 499
    // frames bring the voice to clip position 998, and the 500th takes it to 1000, the clip's
    // length.
    MixFrames(mixer, c.lastingFrames - 1);
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "pitch " << c.pitch;
    MixFrames(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "pitch " << c.pitch;
  }
}

TEST(SoftwareMixer, HalfPitchInterpolatesBetweenFrames) {
  SoftwareMixer mixer(kRate);
  mixer.Play(Ramp(100), {.pitch = 0.5f});
  const std::vector<float> out = MixFrames(mixer, 4);
  EXPECT_FLOAT_EQ(out[2 * 1], 0.005f);  // halfway between frames 0 and 1
  // Output frame 3 lies at clip position 1.5, between the values 0.01 and 0.02.
  EXPECT_FLOAT_EQ(out[2 * 3], 0.015f);
}

TEST(SoftwareMixer, VolumesScaleSamplesAndTheSumIsClipped) {
  SoftwareMixer mixer(kRate);
  const VoiceId mono = mixer.Play(Constant(0.5f, 100), {.volume = 0.5f});
  std::vector<float> out = MixFrames(mixer, 2);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_FLOAT_EQ(out[1], 0.25f);  // mono plays on both sides

  // The voice and master volumes multiply: 0.5 * 1.0 * 0.5 gives 0.25 again, now with the halving
  // done by the master.
  mixer.SetVolume(mono, 1.0f);
  mixer.SetMasterVolume(0.5f);
  out = MixFrames(mixer, 1);
  EXPECT_FLOAT_EQ(out[0], 0.25f);

  mixer.SetMasterVolume(1.0f);
  // The first voice is still playing at full volume, so the sum is 0.5 + 0.8 = 1.3, which has to
  // come out as 1.
  mixer.Play(Constant(0.8f, 100));
  out = MixFrames(mixer, 1);
  EXPECT_FLOAT_EQ(out[0], 1.0f);

  // Without this the two earlier voices would be added to the stereo clip and hide its own values.
  mixer.StopAll();
  auto stereo = std::make_shared<MixerClip>(MixerClip{2, {0.2f, -0.4f, 0.2f, -0.4f}});
  mixer.Play(stereo, {.volume = 2.0f});  // above 1 is taken as 1
  out = MixFrames(mixer, 1);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  EXPECT_FLOAT_EQ(out[1], -0.4f);
}

TEST(SoftwareMixer, LoopWrapsToTheStartAndKeepsPlaying) {
  SoftwareMixer mixer(kRate);
  const VoiceId voice = mixer.Play(Ramp(100), {.loop = true});
  // Two and a half passes over the clip: output frame 237 reads clip frame 37, and the voice is
  // left at position 50.
  const std::vector<float> out = MixFrames(mixer, 250);
  EXPECT_FLOAT_EQ(out[2 * 99], 0.99f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
  EXPECT_FLOAT_EQ(out[2 * 237], 0.37f);
  EXPECT_TRUE(mixer.IsPlaying(voice));

  // Clearing the loop lets the current pass finish: the 50 frames left from position 50 are
  // played, then the voice ends.
  mixer.SetLoop(voice, false);
  MixFrames(mixer, 50);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(SoftwareMixer, PauseHoldsThePositionSilently) {
  SoftwareMixer mixer(kRate);
  const VoiceId voice = mixer.Play(Ramp(100));
  MixFrames(mixer, 10);
  mixer.SetPaused(voice, true);
  const std::vector<float> paused = MixFrames(mixer, 500);
  EXPECT_TRUE(std::all_of(paused.begin(), paused.end(), [](float s) { return s == 0.0f; }));
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // Time is in seconds of clip played, so the 500 paused frames add nothing to the 10 mixed before
  // them.
  EXPECT_DOUBLE_EQ(mixer.Time(voice), 10.0 / kRate);
  mixer.SetPaused(voice, false);
  // The voice resumes at clip frame 10, with nothing skipped or repeated.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.10f);
}

TEST(SoftwareMixer, StaleHandlesControlNothing) {
  SoftwareMixer mixer(kRate);
  const VoiceId first = mixer.Play(Constant(0.5f, 10));
  // Mixing the clip's whole length ends the voice, which frees its slot for the next Play.
  MixFrames(mixer, 10);
  ASSERT_FALSE(mixer.IsPlaying(first));
  const VoiceId second = mixer.Play(Constant(0.5f, 100));
  EXPECT_EQ(second.slot, first.slot);  // the slot is reused...
  mixer.SetVolume(first, 0.0f);        // ...but the old handle does not reach the new voice
  mixer.Stop(first);
  EXPECT_TRUE(mixer.IsPlaying(second));
  // A full 0.5 shows that the zero volume sent through the old handle did not mute the new voice.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.5f);
  mixer.Stop(second);
  EXPECT_FALSE(mixer.IsPlaying(second));
  EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST(SoftwareMixer, RefusesWhatItCannotPlay) {
  LogCapture capture;
  SoftwareMixer mixer(kRate);
  EXPECT_FALSE(mixer.Play(nullptr).Valid());
  EXPECT_FALSE(mixer.Play(std::make_shared<MixerClip>()).Valid());
  // Nothing is mixed here, so none of these voices ends and the Play after the loop finds every
  // slot taken.
  for (int i = 0; i < SoftwareMixer::kMaxVoices; ++i) ASSERT_TRUE(mixer.Play(Constant(0.0f, 10)).Valid());
  EXPECT_FALSE(mixer.Play(Constant(0.0f, 10)).Valid());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "busy"));
  const float samples[] = {0.1f, 0.2f, 0.3f};
  // Zero channels, and below it a zero rate, are refused with a null clip.
  EXPECT_EQ(mixer.FromSamples(samples, 0, kRate), nullptr);
  EXPECT_EQ(mixer.FromSamples(samples, 1, 0), nullptr);
  // Starts with the right tag but is far too short to hold a format header.
  const uint8_t garbage[] = {'R', 'I', 'F', 'F', 1, 2, 3};
  EXPECT_EQ(mixer.LoadWav(garbage), nullptr);
  EXPECT_EQ(mixer.LoadWav(std::filesystem::path("/nonexistent/sound.wav")), nullptr);
}

// A minimal RIFF/WAVE file: format 1 is integer PCM, 3 is IEEE float.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const void* data, uint32_t bytes) {
  std::vector<uint8_t> file;
  auto put = [&](const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    // Numbers go in with the host's own byte order, which matches the little-endian layout of RIFF
    // on a little-endian machine.
    file.insert(file.end(), b, b + n);
  };
  auto u32 = [&](uint32_t v) { put(&v, 4); };
  auto u16 = [&](uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  // The size of what follows this field: 4 bytes for "WAVE", 24 for the format chunk with its
  // header, 8 for the data header, then the samples.
  u32(36 + bytes);
  put("WAVEfmt ", 8);
  u32(16);
  u16(format);
  u16(channels);
  u32(rate);
  // Bytes per second, then bytes per frame: mono 16-bit at 48000 gives 96000 and 2.
  u32(rate * channels * bits / 8);
  u16(static_cast<uint16_t>(channels * bits / 8));
  u16(bits);
  put("data", 4);
  u32(bytes);
  put(data, bytes);
  return file;
}

TEST(SoftwareMixer, WavClipsAreConvertedOnceToTheMixerRate) {
  SoftwareMixer mixer(kRate);
  // Mono 16-bit at the mixer's rate: same length, samples scaled to [-1, 1].
  const int16_t pcm[] = {0, 16384, -16384, 32767};
  const auto mono = mixer.LoadWav(Wav(1, 1, kRate, 16, pcm, sizeof pcm));
  ASSERT_NE(mono, nullptr);
  EXPECT_EQ(mono->channels, 1);
  ASSERT_EQ(mono->Frames(), 4u);
  EXPECT_NEAR(mono->samples[1], 0.5f, 1e-3f);
  EXPECT_NEAR(mono->samples[2], -0.5f, 1e-3f);

  // Float stereo at half the rate: twice the frames, channels kept apart.
  std::vector<float> stereo;
  // 2400 frames at 24000 Hz last a tenth of a second, which is 4800 frames at the mixer's rate.
  for (int i = 0; i < 2400; ++i) {
    stereo.push_back(0.25f);
    stereo.push_back(-0.75f);
  }
  test_support::TempDir dir;
  const auto bytes = Wav(3, 2, kRate / 2, 32, stereo.data(), static_cast<uint32_t>(stereo.size() * sizeof(float)));
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LoadWav opens the file.
  std::ofstream(dir / "tone.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
  const auto resampled = mixer.LoadWav(dir / "tone.wav");
  ASSERT_NE(resampled, nullptr);
  EXPECT_EQ(resampled->channels, 2);
  ASSERT_EQ(resampled->Frames(), 4800u);  // the resampler's held-back tail is not lost
  // One frame from the middle and one near the end; mixed or swapped channels would show up as a
  // wrong constant.
  for (const size_t frame : {size_t{2400}, size_t{4700}}) {
    EXPECT_NEAR(resampled->samples[2 * frame], 0.25f, 1e-2f) << frame;
    EXPECT_NEAR(resampled->samples[2 * frame + 1], -0.75f, 1e-2f) << frame;
  }
}

// Counts the frames it is asked for and writes no sound. The fields are atomic because the test
// reads them while the device may be calling Mix.
class CountingSource : public MixSource {
 public:
  void Mix(float* interleaved, int frames) override {
    // Stays true once one buffer has arrived with a zero first sample; later calls never clear it.
    if (interleaved[0] == 0.0f) zeroed = true;
    pulled += frames;
  }
  std::atomic<int> pulled{0};
  std::atomic<bool> zeroed{false};
};

TEST(SdlAudioDevice, DummyDriverPullsSamplesWithoutASoundCard) {
  // Declared before the device so that it is destroyed after it and outlives any pull.
  CountingSource source;
  SdlAudioDevice device;
  ASSERT_TRUE(device.Open(source, {.sampleRate = kRate, .bufferFrames = 512, .driver = "dummy"}));
  EXPECT_TRUE(device.IsOpen());
  EXPECT_EQ(device.SampleRate(), kRate);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (source.pulled.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  device.Close();
  EXPECT_GT(source.pulled.load(), 0);
  EXPECT_TRUE(source.zeroed.load());
  const int afterClose = source.pulled.load();
  // At 512 frames per buffer a pull is due about every 10.7 ms, so a device still running would
  // very likely raise the count in this time.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(source.pulled.load(), afterClose);
}

TEST(SdlAudioDevice, MissingDriverMeansSilenceNotFailure) {
  LogCapture capture;
  CountingSource source;
  SdlAudioDevice device;
  EXPECT_FALSE(device.Open(source, {.driver = "no-such-driver"}));
  EXPECT_FALSE(device.IsOpen());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "silent"));
}

// A sound server that accepts every connection on a unix socket and never says a word.
class MuteSoundServer {
 public:
  explicit MuteSoundServer(const std::filesystem::path& socketPath) {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the zeroed struct supplies the
    // terminator.
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(listener_, 8) != 0) {
      ADD_FAILURE() << "the mute server could not listen on " << socketPath;
    }
    accepter_ = std::thread([this] {
      // Connections are kept open because closing one would tell the client that the server had
      // gone, instead of leaving it waiting. The loop ends when accept fails.
      for (int connection; (connection = accept(listener_, nullptr, nullptr)) >= 0;) held_.push_back(connection);
    });
  }
  // The shutdown wakes the blocked accept so that the join can finish. The held connections are
  // read only after the join, since the accepting thread appends to them without a lock.
  ~MuteSoundServer() {
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    accepter_.join();
    for (int connection : held_) close(connection);
  }

 private:
  int listener_ = -1;
  std::vector<int> held_;
  std::thread accepter_;
};

// The device is left opening on its own thread, so the case runs in a process of its own.
TEST(SdlAudioDeviceDeathTest, ASoundServerThatNeverAnswersMeansSilenceAfterTheTimeOut) {
  // This style runs the test binary afresh for the child instead of carrying on from a plain fork,
  // which matters once threads are involved.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  test_support::TempDir dir;
  const auto socketPath = dir / "mute";
  // The child exits with 0 only if Open returned false, took under five seconds and logged the
  // warning. It leaves through _Exit, which runs no destructors and so cannot block on the thread
  // still opening the device. The environment change stays in the child too.
  EXPECT_EXIT(
      {
        MuteSoundServer server(socketPath);
        setenv("PULSE_SERVER", ("unix:" + socketPath.string()).c_str(), 1);
        LogCapture capture;
        CountingSource source;
        SdlAudioDevice device;
        const auto start = std::chrono::steady_clock::now();
        const bool opened = device.Open(source, {.driver = "pulseaudio", .answerTimeout = std::chrono::milliseconds(200)});
        const bool quick = std::chrono::steady_clock::now() - start < std::chrono::seconds(5);
        // Without the pulse driver in this SDL the open fails at once, silent all the same.
        std::_Exit(!opened && quick && capture.Contains(LogLevel::Warning, "silent") ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace host
