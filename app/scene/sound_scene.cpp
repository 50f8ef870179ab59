#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene/scene_parts.h"
#include "foundation/sound/sound_components.h"
#include "foundation/sound/sound_managers.h"
#include "gameplay/sound/random_sound_player_view.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/resources/resources.h"

namespace app::scene {
namespace {

using Morvane::Library::SoundSystem::BgmComponent;
using Morvane::Library::SoundSystem::Sounder;
using Morvane::Library::SoundSystem::SoundFxComponent;
using Morvane::Library::SoundSystem::VolumeState;
using Morvane::Library::SoundSystem::VolumeStateListener;

// The music id of the game's theme, the clip bgm_1_theme on the object theme$1.
constexpr int32_t kThemeId = 1;

// Starts the theme on the first frame, once the start-up sequence has applied the stored
// music state, so a player who switched music off never hears it start. The music player
// only gates new plays, and the theme loops for ever, so the options' music switch is
// followed here: off holds the theme, on lets it go on, or starts it when it never sounded.
class ThemeMusic : public host::Component {
 protected:
  void OnStart() override {
    Sounder::Bgm().Play(kThemeId);
    Sounder::Bgm().AddVolumeStateListener(VolumeStateListener::Bind<&ThemeMusic::MusicStateChanged>(this));
    listening_ = true;
  }
  void OnDestroy() override {
    if (!listening_) return;
    listening_ = false;
    Sounder::Bgm().RemoveVolumeStateListener(VolumeStateListener::Bind<&ThemeMusic::MusicStateChanged>(this));
  }

 private:
  void MusicStateChanged(VolumeState state) {
    if (state == VolumeState::Off) {
      Sounder::Bgm().Pause();
      return;
    }
    const auto* source = GetComponent<host::AudioSource>();
    if (source != nullptr && source->IsPaused()) {
      Sounder::Bgm().UnPause();
    } else if (source == nullptr || !source->IsPlaying()) {
      Sounder::Bgm().Play(kThemeId);
    }
  }

  bool listening_ = false;
};

// A clip file "<kind>_<id>_<name>.wav", read as the object name "<name>$<id>".
struct ClipFile {
  std::string clip;  // the file name without ".wav"
  std::string kind;
  int id = 0;
  std::string objectName;
};

std::optional<ClipFile> ReadClipFile(const std::filesystem::path& file) {
  if (file.extension() != ".wav") return std::nullopt;
  const std::string stem = file.stem().string();
  const size_t first = stem.find('_');
  const size_t second = first == std::string::npos ? std::string::npos : stem.find('_', first + 1);
  if (second == std::string::npos) return std::nullopt;
  ClipFile clip{stem, stem.substr(0, first), 0, {}};
  const std::string id = stem.substr(first + 1, second - first - 1);
  if (id.empty() || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  clip.id = std::stoi(id);
  clip.objectName = stem.substr(second + 1) + "$" + id;
  return clip;
}

std::vector<ClipFile> ClipFiles() {
  std::vector<ClipFile> clips;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(host::Resources::Root() / "sounds", error)) {
    if (auto clip = ReadClipFile(entry.path())) clips.push_back(*clip);
  }
  std::sort(clips.begin(), clips.end(), [](const ClipFile& a, const ClipFile& b) { return a.id < b.id; });
  return clips;
}

// The cut and growth sounds sit below the random players that choose among them.
std::optional<RandomSound> RandomKindOf(int id) {
  if (id >= 20 && id <= 22) return RandomSound::CharCut;
  if (id >= 25 && id <= 27) return RandomSound::CharGrow;
  return std::nullopt;
}

}  // namespace

void BuildSounds(host::Scene& scene) {
  host::SceneObject& root = MakeObject(scene, "Sounds");
  host::SceneObject& cuts = MakeObject(scene, "RandomCutSounds", &root);
  cuts.AddComponent<RandomSoundPlayerView>().TargetSound = RandomSound::CharCut;
  host::SceneObject& grows = MakeObject(scene, "RandomGrowSounds", &root);
  grows.AddComponent<RandomSoundPlayerView>().TargetSound = RandomSound::CharGrow;

  for (const ClipFile& clip : ClipFiles()) {
    const std::optional<RandomSound> random = RandomKindOf(clip.id);
    host::SceneObject* parent = random ? (*random == RandomSound::CharCut ? &cuts : &grows) : &root;
    host::SceneObject& object = MakeObject(scene, clip.objectName, parent);
    auto& source = object.AddComponent<host::AudioSource>();
    source.clip = host::AudioClip::Load(clip.clip);
    if (clip.kind == "bgm") {
      source.loop = true;
      object.AddComponent<BgmComponent>();
      if (clip.id == kThemeId) object.AddComponent<ThemeMusic>();
    } else {
      object.AddComponent<SoundFxComponent>();
    }
  }
}

}  // namespace app::scene
