/*
 * Plays effects through a handful of sources assigned from outside, with small random changes of
 * pitch, volume or clip. The one-shot methods share randomPitcher, and its pitch stays as the last
 * call left it. A missing source makes a call do nothing.
 */
#include "lib/utility/samples/sound/sound_emitter.h"

#include <algorithm>

#include "host/util/random.h"

namespace Kovra::Examples {
namespace {

host::Random& Rng() { return host::Random::Shared(); }

}  // namespace

void SoundEmitter::PlayEagleFly() {
  if (!eagleFly) return;
  eagleFly->clip = sound_EagleFly;
  eagleFly->Play();
}

SoundEmitter::Clip SoundEmitter::getLogSplash() const {
  if (sound_logSplash.empty()) return nullptr;
  // The index relies on the integer Range leaving out its upper bound: with 3 clips it gives 0 to
  // 2.
  return sound_logSplash[static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(sound_logSplash.size())))];
}

void SoundEmitter::playRandomPitch(const Clip& clip, float volume) {
  if (!randomPitcher) return;
  randomPitcher->PlayOneShot(clip, volume);
  randomPitcher->pitch = Rng().Range(0.95f, 1.05f);
}

void SoundEmitter::PlayForTime(const Clip& clip, float time) {
  if (randomPitcher == nullptr) return;
  randomPitcher->clip = clip;
  // A playing source would move its old clip to that time and then start the new one
  // from the beginning; started first, the new clip is the one moved.
  randomPitcher->Play();
  randomPitcher->SetTime(time);
}

void SoundEmitter::playCoinSound(const Clip& clip) {
  if (!coinplayer) return;
  // Steps of 0.025 around normal pitch: a draw of -2 gives 0.95.
  coinplayer->pitch = 1 + 0.025f * static_cast<float>(Rng().Range(-2, 2));
  coinplayer->PlayOneShot(clip);
}

void SoundEmitter::PlayWhack(float volume) {
  const auto free = std::find_if(whackPlayers.begin(), whackPlayers.end(),
                                 [](const host::Ref<host::AudioSource>& s) { return s && !s->IsPlaying(); });
  // With all players busy the whack is dropped; a running one is not cut off.
  if (free == whackPlayers.end() || whackClips.empty()) return;
  host::AudioSource& player = **free;
  player.clip = whackClips[static_cast<size_t>(Rng().Range(0, static_cast<int32_t>(whackClips.size())))];
  player.pitch = 1 + 0.025f * static_cast<float>(Rng().Range(-10, 10));
  // With a base of 0.7, a draw of -4 gives 0.6.
  player.volume = volume + 0.025f * static_cast<float>(Rng().Range(-5, 5));
  player.Play();
}

void SoundEmitter::playWhackSound() { PlayWhack(0.7f); }
void SoundEmitter::playPushedSound(float baseVolume) { PlayWhack(baseVolume); }

void SoundEmitter::playSetPitch(const Clip& clip, float volume, float pitch) {
  if (!randomPitcher) return;
  randomPitcher->PlayOneShot(clip, volume);
  randomPitcher->pitch = pitch;
}

// Pitch 1 also clears what playRandomPitch left on the shared source.
void SoundEmitter::playClip(const Clip& clip, float volume) { playSetPitch(clip, volume, 1); }

void SoundEmitter::play50Hops() {
  if (!pitchUpper) return;
  pitchUpper->Play();
  // Raised after Play, for the next hop: starting at 1, the cap of 2 is reached after about ten
  // calls, and no method here lowers it again.
  pitchUpper->pitch = std::min(pitchUpper->pitch + 0.1f, 2.0f);
}

void SoundEmitter::PlayRedCoin() {
  if (host::AudioSource* own = GetComponent<host::AudioSource>()) own->PlayOneShot(sound_redCoin);
}

}  // namespace Kovra::Examples
