#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/enum/enum_members.h"
#include "foundation/sound/volume_state.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_text.h"

// Two icons of which one shows: A for on, B for off.
class ToggleIconButtonView : public host::Component {
 public:
  host::Ref<host::SceneObject> IconA;
  host::Ref<host::SceneObject> IconB;
  bool IconAisActive = false;
  bool IconBisActive = false;

  void ActiveA_DeactiveB();
  void ActiveB_DeactiveA();
  void ToggleIcon();

 protected:
  void OnCreate() override { CheckForAssumptions(); }

 private:
  void CheckForAssumptions();
};

enum class MusicType : int32_t { BGM = 0, FX = 1 };
VEMTO_ENUM_MEMBERS(MusicType, BGM, FX)

// The sound or music switch of the options screen: flips the stored volume state and
// shows it, and re-reads it whenever it is created or enabled again.
class ToggleSoundButtonView : public host::Component {
 public:
  using VolumeState = Morvane::Library::SoundSystem::VolumeState;

  MusicType musicType = MusicType::FX;
  host::Ref<ToggleIconButtonView> toggleIconButtonView;
  VolumeState volumeState = VolumeState::On;

  void ToggleFXState();
  void ToggleBGMState();
  void ToggleFromLogicState();

 protected:
  void OnCreate() override;
  void OnEnable() override { ToggleFromLogicState(); }

 private:
  void grabLogicState();
};

// The version line, written from its localised format at every change of language.
class VersionView : public host::Component {
 public:
  host::Ref<host::UIText> _text;

  void changeTextOnChangeLanguage();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

// The two credits buttons open the developer's page; only the first logs its tap.
class CreditsButtonView : public host::Component {
 public:
  std::string DeveloperPageUrl;
  // Opens an address in the phone's browser; the platform layer provides it.
  static std::function<void(const std::string&)>& UrlOpener();

  void OnTap();
};

class CreaditsButtonView : public host::Component {
 public:
  std::string DeveloperPageUrl;

  void OnTap();
};
