/*
 * Keeps a list of audio sources used as a queue: a picked entry moves to the back, so the front is
 * the one handed out longest ago. getAudioSource takes FindIdleSource's pick and falls back to the
 * front entry. The refs can turn empty when a source goes away, so they are tested before use.
 */
#include "lib/utility/samples/sound/audio_source_pool.h"

#include <algorithm>
#include <string>

#include "host/scene/scene.h"
#include "host/scene/transform.h"

namespace Kovra::Examples::xSound::G4523 {

AudioSourceList::iterator FindIdleSource(AudioSourceList& sources) {
  auto pick = [&](auto&& accept) {
    return std::find_if(sources.begin(), sources.end(), [&](const host::Ref<host::AudioSource>& s) {
      return s && !s->IsBeingDestroyed() && accept(*s);
    });
  };
  const auto found = pick([](const host::AudioSource& s) { return !s.IsPlaying(); });
  // The second pass looks at playing sources, so its result may cut off a one-time sound but
  // spares loops.
  return found != sources.end() ? found : pick([](const host::AudioSource& s) { return !s.loop; });
}

AudioSourcePool::AudioSourcePool(int count, host::SceneObject& parent, bool createAsSeparateGameObjects) {
  for (int i = 0; i < count; ++i) {
    host::SceneObject* holder = &parent;
    if (createAsSeparateGameObjects) {
      holder = &parent.GetScene().CreateObject("AudioSource" + std::to_string(i), &parent);
      holder->GetTransform().SetPosition(parent.GetTransform().Position());
    }
    audioSources.emplace_back(&holder->AddComponent<host::AudioSource>());
  }
}

host::AudioSource* AudioSourcePool::getAudioSource() {
  if (audioSources.empty()) return nullptr;
  auto found = FindIdleSource(audioSources);
  if (found == audioSources.end()) found = audioSources.begin();
  // splice relinks the node without copying it, so back() is now the picked entry.
  audioSources.splice(audioSources.end(), audioSources, found);
  host::AudioSource* source = audioSources.back().Get();
  return source != nullptr && !source->IsBeingDestroyed() ? source : nullptr;
}

void AudioSourcePool::FreeResources() {
  for (const auto& source : audioSources) {
    if (source) source->clip.reset();
  }
}

}  // namespace Kovra::Examples::xSound::G4523
