/*
 * Converts sounds to float clips at one output rate and mixes the playing ones into an interleaved
 * stereo buffer. LoadWav and FromSamples do all the conversion up front through SDL audio streams,
 * so Mix needs only to step through samples. Play puts a clip in a free voice slot and returns a
 * handle of slot and generation, which the other calls use to reach that voice. One mutex guards
 * the voices and the master volume, since Mix may run on the audio thread while other threads
 * control the voices.
 */
#include "host/backend/software_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "host/log/log.h"

namespace host {

namespace {

constexpr const char* kLogContext = "SoftwareMixer";
constexpr float kMaxPitch = 16.0f;
// More input than SDL's resampler keeps back.
constexpr size_t kResamplerPadding = 4096;

using ClipPointer = std::shared_ptr<const MixerClip>;

// Everything a stream has converted, appended to `out`; false when the stream fails.
bool Drain(SDL_AudioStream* stream, std::vector<float>& out) {
  while (true) {
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0) return true;
    const size_t filled = out.size();
    // SDL counts bytes, so the one extra float makes room for a remainder: 10 bytes available
    // gives 3 floats, or 12 bytes. The resize after the read cuts back to what really arrived.
    out.resize(filled + static_cast<size_t>(available) / sizeof(float) + 1);
    const int got = SDL_AudioStreamGet(stream, out.data() + filled, available);
    if (got <= 0) return false;
    out.resize(filled + static_cast<size_t>(got) / sizeof(float));
  }
}

// Runs bytes through a new stream between two layouts; nothing when SDL refuses.
std::optional<std::vector<float>> Stream(SDL_AudioFormat format, int channels, int rate, int outChannels,
                                         int outRate, const void* data, size_t bytes, size_t paddingFrames) {
  SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                               static_cast<Uint8>(outChannels), outRate);
  if (stream == nullptr) return std::nullopt;
  // The silence is written as floats in the input layout, so padding may only be asked for when
  // the input format is float. Convert passes 0 for the other case.
  const std::vector<float> silence(paddingFrames * static_cast<size_t>(channels), 0.0f);
  std::vector<float> out;
  // The order matters: data, then silence, then the flush that makes SDL convert what it still
  // buffers, then the read. A failing step skips the later ones, and the stream is freed either
  // way.
  const bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
                  (silence.empty() || SDL_AudioStreamPut(stream, silence.data(),
                                                         static_cast<int>(silence.size() * sizeof(float))) == 0) &&
                  SDL_AudioStreamFlush(stream) == 0 && Drain(stream, out);
  SDL_FreeAudioStream(stream);
  if (!ok) return std::nullopt;
  return out;
}

// Any PCM layout SDL knows becomes float at the mixer's rate; more than two channels fold
// down to stereo.
ClipPointer Convert(SDL_AudioFormat format, int channels, int rate, const uint8_t* data, size_t bytes, int targetRate) {
  if (channels < 1 || channels > 8 || rate <= 0) return nullptr;
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<size_t>(channels);
  if (frameBytes == 0) return nullptr;
  // Drops a partial frame at the end: 1003 bytes of 16-bit stereo, at 4 bytes a frame, become
  // 1000.
  bytes -= bytes % frameBytes;
  if (bytes == 0 || bytes > static_cast<size_t>(INT_MAX) / 2) return nullptr;

  auto clip = std::make_shared<MixerClip>();
  clip->channels = channels == 1 ? 1 : 2;
  // First the sample layout at the clip's own rate...
  if (format == AUDIO_F32SYS && channels == clip->channels) {
    clip->samples.resize(bytes / sizeof(float));
    std::memcpy(clip->samples.data(), data, bytes);
  } else {
    auto floats = Stream(format, channels, rate, clip->channels, rate, data, bytes, 0);
    if (!floats) return nullptr;
    clip->samples = std::move(*floats);
  }
  // ...then the rate. A resampling stream holds back the end of its input even when
  // flushed, so silence follows the clip through it and the output is cut back to the
  // clip's own length.
  if (rate != targetRate) {
    const size_t frames = clip->Frames();
    auto resampled = Stream(AUDIO_F32SYS, clip->channels, rate, clip->channels, targetRate, clip->samples.data(),
                            clip->samples.size() * sizeof(float), kResamplerPadding);
    if (!resampled) return nullptr;
    // The length scales with the rates: 1000 frames at 22050 Hz become 2000 at 44100 Hz. Taking
    // the smaller size below means the resize only cuts and never adds samples.
    const auto expectedFrames = static_cast<size_t>(static_cast<double>(frames) * targetRate / rate);
    resampled->resize(std::min(resampled->size(), expectedFrames * static_cast<size_t>(clip->channels)));
    clip->samples = std::move(*resampled);
  }
  clip->samples.resize(clip->Frames() * static_cast<size_t>(clip->channels));
  if (clip->samples.empty()) return nullptr;
  return clip;
}

ClipPointer LoadWavFrom(SDL_RWops* source, int targetRate, const std::string& what) {
  if (source == nullptr) {
    Log::Warning("Sound could not be opened: " + what + ": " + SDL_GetError(), kLogContext);
    return nullptr;
  }
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The argument 1 has SDL close the source itself, on failure too, so it must not be closed again
  // here.
  if (SDL_LoadWAV_RW(source, 1, &wavFormat, &buffer, &length) == nullptr) {
    Log::Warning("Sound is not a readable WAV: " + what + ": " + SDL_GetError(), kLogContext);
    return nullptr;
  }
  ClipPointer clip = Convert(wavFormat.format, wavFormat.channels, wavFormat.freq, buffer, length, targetRate);
  // The clip owns a converted copy of the samples, so the WAV buffer can go whether or not the
  // conversion worked.
  SDL_FreeWAV(buffer);
  if (clip == nullptr) Log::Warning("Sound could not be converted: " + what, kLogContext);
  return clip;
}

}  // namespace

SoftwareMixer::SoftwareMixer(int sampleRate) : sampleRate_(std::clamp(sampleRate, 8000, 192000)) {}

ClipPointer SoftwareMixer::LoadWav(const std::filesystem::path& path) const {
  return LoadWavFrom(SDL_RWFromFile(path.string().c_str(), "rb"), sampleRate_, path.string());
}

// The bytes need to stay valid only during this call, as the clip keeps its own samples.
ClipPointer SoftwareMixer::LoadWav(std::span<const uint8_t> bytes) const {
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
  return LoadWavFrom(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), sampleRate_, "(memory)");
}

ClipPointer SoftwareMixer::FromSamples(std::span<const float> interleaved, int channels, int sampleRate) const {
  ClipPointer clip = Convert(AUDIO_F32SYS, channels, sampleRate, reinterpret_cast<const uint8_t*>(interleaved.data()),
                             interleaved.size_bytes(), sampleRate_);
  if (clip == nullptr) Log::Warning("Samples are not a usable sound", kLogContext);
  return clip;
}

VoiceSettings SoftwareMixer::Sanitised(VoiceSettings settings) {
  // NaN is tested first because clamp would let it through, and one NaN gain would spoil the whole
  // mixed sum.
  settings.volume = std::isnan(settings.volume) ? 0.0f : std::clamp(settings.volume, 0.0f, 1.0f);
  settings.pitch = std::isnan(settings.pitch) ? 1.0f : std::clamp(settings.pitch, 0.0f, kMaxPitch);
  return settings;
}

// The caller must hold the mutex, and may use the pointer only while holding it. A handle whose
// voice has ended, or whose slot now plays another sound, has a stale flag or generation and gives
// null, so late calls on it do nothing.
SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId voice) {
  if (!voice.Valid() || voice.slot >= static_cast<uint32_t>(kMaxVoices)) return nullptr;
  Voice& found = voices_[voice.slot];
  return found.playing && found.generation == voice.generation ? &found : nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(VoiceId voice) const {
  // The cast is sound because the other overload only looks and changes nothing.
  return const_cast<SoftwareMixer*>(this)->Find(voice);
}

VoiceId SoftwareMixer::Play(ClipPointer clip, VoiceSettings settings, double startSeconds) {
  // An empty clip must stop here: the frame count is unsigned, so subtracting 1 from 0 below would
  // wrap to a huge number.
  if (clip == nullptr || clip->Frames() == 0) {
    Log::Warning("Nothing to play: the clip is empty", kLogContext);
    return {};
  }
  // Clips of finished voices are let go here, after the lock, so the audio thread never
  // pays for freeing one.
  const double lastFrame = static_cast<double>(clip->Frames() - 1);
  // Positions count frames at the mixer's rate: 1.5 seconds at 48000 Hz is frame 72000. A start
  // beyond the end lands on the last frame, which keeps the first read in MixVoice inside the
  // clip.
  const double start = std::clamp(startSeconds * sampleRate_, 0.0, lastFrame);
  std::array<ClipPointer, kMaxVoices> released;
  VoiceId id;
  {
    std::lock_guard lock(mutex_);
    // The loop runs on after a slot is found, so that the clips of all the finished voices are
    // collected. The check on the id keeps the new clip from being placed twice.
    for (uint32_t slot = 0; slot < static_cast<uint32_t>(kMaxVoices); ++slot) {
      Voice& voice = voices_[slot];
      if (voice.playing) continue;
      released[slot] = std::move(voice.clip);
      if (id.Valid()) continue;
      // When the counter wraps round, 0 is skipped and never given to a voice.
      if (nextGeneration_ == 0) nextGeneration_ = 1;
      voice = {std::move(clip), nextGeneration_++, true, start, Sanitised(settings)};
      id = {slot, voice.generation};
    }
  }
  if (!id.Valid()) Log::Warning("Every voice is busy; a sound was dropped", kLogContext);
  return id;
}

void SoftwareMixer::Stop(VoiceId voice) {
  // Declared before the lock and so destroyed after it: if this was the last reference, the
  // samples are freed with the mutex already released.
  ClipPointer released;
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) {
    found->playing = false;
    released = std::move(found->clip);
  }
}

void SoftwareMixer::StopAll() {
  // As in Stop, the clips outlive the lock and are let go once it is released.
  std::array<ClipPointer, kMaxVoices> released;
  std::lock_guard lock(mutex_);
  for (size_t slot = 0; slot < voices_.size(); ++slot) {
    voices_[slot].playing = false;
    released[slot] = std::move(voices_[slot].clip);
  }
}

void SoftwareMixer::SetVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) {
    found->settings.volume = volume;
    found->settings = Sanitised(found->settings);
  }
}

void SoftwareMixer::SetPitch(VoiceId voice, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) {
    found->settings.pitch = pitch;
    found->settings = Sanitised(found->settings);
  }
}

void SoftwareMixer::SetLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->settings.loop = loop;
}

void SoftwareMixer::SetPaused(VoiceId voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->settings.paused = paused;
}

void SoftwareMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  masterVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// A paused voice still counts as playing; one that was stopped or ran to its end does not.
bool SoftwareMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return Find(voice) != nullptr;
}

double SoftwareMixer::Time(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  // This is the place within the clip, not the time since Play: at pitch 2 it advances two seconds
  // for each second mixed, and a loop takes it back to the start. A voice that is no longer
  // playing gives 0.
  return found != nullptr ? found->position / sampleRate_ : 0.0;
}

int SoftwareMixer::PlayingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

// Adds one voice to the buffer, leaving what is already there. The caller holds the mutex, and the
// voice's position must lie below the clip's length, which Play and the wrap at the end of the
// loop ensure.
void SoftwareMixer::MixVoice(Voice& voice, float gain, float* out, int frames) {
  const MixerClip& clip = *voice.clip;
  const size_t length = clip.Frames();
  const size_t channels = static_cast<size_t>(clip.channels);
  const float* samples = clip.samples.data();
  // Clips are already at the output rate, so the pitch itself is the number of clip frames to move
  // per output frame.
  const double step = voice.settings.pitch;
  double position = voice.position;
  for (int i = 0; i < frames; ++i) {
    const auto index = static_cast<size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    // Past the last frame a looping voice blends into its first; any other holds its last.
    size_t next = index + 1;
    if (next >= length) next = voice.settings.loop ? 0 : length - 1;
    const float* here = samples + index * channels;
    const float* there = samples + next * channels;
    // Interpolates linearly between neighbouring frames: at position 10.25, with samples 0.4 and
    // 0.8, the result is 0.5. A mono clip gives the same value to both sides.
    const float left = here[0] + (there[0] - here[0]) * fraction;
    const float right = channels == 2 ? here[1] + (there[1] - here[1]) * fraction : left;
    out[2 * i] += left * gain;
    out[2 * i + 1] += right * gain;
    position += step;
    if (position >= static_cast<double>(length)) {
      if (!voice.settings.loop) {
        // The clip stays in the slot here; a later Play or StopAll lets it go, away from the
        // mixing.
        voice.playing = false;
        break;
      }
      // A remainder is needed rather than one subtraction, as a fast step can pass a short clip
      // several times: length 5, position 3 and step 16 give 19, which wraps to 4.
      position = std::fmod(position, static_cast<double>(length));
    }
  }
  voice.position = position;
}

// The buffer holds two floats per frame and is not cleared first, so the caller must fill it with
// silence or with sound to mix onto.
void SoftwareMixer::Mix(float* interleaved, int frames) {
  if (interleaved == nullptr || frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    // Paused voices and those at pitch 0 are skipped and keep their position. A voice at volume 0
    // is still mixed, so it moves on silently and can end.
    if (voice.playing && !voice.settings.paused && voice.settings.pitch > 0.0f) {
      MixVoice(voice, voice.settings.volume * masterVolume_, interleaved, frames);
    }
  }
  // Limits the sum, not each voice: two voices at 0.7 add up to 1.4 and come out as 1.0.
  for (int i = 0; i < 2 * frames; ++i) interleaved[i] = std::clamp(interleaved[i], -1.0f, 1.0f);
}

}  // namespace host
