/*
 * Drives the small controls of the options screen: icon switches tied to stored volume, a
 * localised version line and links opened through a shared function. ToggleSoundButtonView reads
 * the volume state and picks the icon from it; a tap flips the stored state first and then turns
 * the icon.
 */
#include "ui/screens/options_widgets.h"

#include <string_view>

#include "foundation/sound/sound_managers.h"
#include "host/device/application.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "navigation/units/button_tap_log.h"

using Morvane::Library::SoundSystem::Sounder;

// Takes the flags from the scene objects, so the first ToggleIcon starts from what is set there.
// Both or neither being active logs a warning and changes nothing.
void ToggleIconButtonView::CheckForAssumptions() {
  IconAisActive = IconA && IconA->ActiveSelf();
  IconBisActive = IconB && IconB->ActiveSelf();
  if (IconAisActive && IconBisActive) {
    host::Log::Warning("Attention, BOTH icons are active. It should be active only one of them. Please check the GOs.");
  } else if (!IconAisActive && !IconBisActive) {
    host::Log::Warning(
        "Attention, NEITHER icon is active. It should be active at least one of them. Please check the GOs");
  }
}

void ToggleIconButtonView::ActiveA_DeactiveB() {
  if (IconA) IconA->SetActive(true);
  if (IconB) IconB->SetActive(false);
  // The flags are set even when an icon is missing, so exactly one of them is true afterwards.
  IconAisActive = true;
  IconBisActive = false;
}

void ToggleIconButtonView::ActiveB_DeactiveA() {
  if (IconA) IconA->SetActive(false);
  if (IconB) IconB->SetActive(true);
  IconAisActive = false;
  IconBisActive = true;
}

// With both flags set, A counts as the active one and B is shown; with neither set, nothing
// changes.
void ToggleIconButtonView::ToggleIcon() {
  if (IconAisActive) {
    ActiveB_DeactiveA();
  } else if (IconBisActive) {
    ActiveA_DeactiveB();
  }
}

void ToggleSoundButtonView::OnCreate() {
  toggleIconButtonView = GetComponent<ToggleIconButtonView>();
  ToggleFromLogicState();
}

// A musicType outside the two cases keeps the state read last.
void ToggleSoundButtonView::grabLogicState() {
  if (musicType == MusicType::FX) {
    volumeState = Sounder::Fx().GetVolumeState();
  } else if (musicType == MusicType::BGM) {
    volumeState = Sounder::Bgm().GetVolumeState();
  }
}

void ToggleSoundButtonView::ToggleFromLogicState() {
  grabLogicState();
  if (toggleIconButtonView == nullptr) return;
  // A state other than On shows icon B.
  if (volumeState == VolumeState::On) {
    toggleIconButtonView->ActiveA_DeactiveB();
  } else {
    toggleIconButtonView->ActiveB_DeactiveA();
  }
}

void ToggleSoundButtonView::ToggleFXState() {
  ButtonTapLog::Log("Options:: Toggle volume");
  // The effects channel is flipped whatever musicType says; the icon turns from its own flags
  // rather than from a fresh read of the state.
  Sounder::Fx().ToggleVolumeState();
  if (toggleIconButtonView != nullptr) toggleIconButtonView->ToggleIcon();
}

void ToggleSoundButtonView::ToggleBGMState() {
  Sounder::Bgm().ToggleVolumeState();
  if (toggleIconButtonView != nullptr) toggleIconButtonView->ToggleIcon();
}

void VersionView::OnCreate() {
  host::Localization::Shared().LanguageChanged().Add(
      host::Delegate<void()>::Bind<&VersionView::changeTextOnChangeLanguage>(this));
}

void VersionView::OnDestroy() {
  // Has to name the same method and object as the binding in OnCreate, or the listener would stay
  // on.
  host::Localization::Shared().LanguageChanged().Remove(
      host::Delegate<void()>::Bind<&VersionView::changeTextOnChangeLanguage>(this));
}

void VersionView::changeTextOnChangeLanguage() {
  // Looked up on first use and again for as long as none is found; without a text component the
  // update is skipped.
  if (_text == nullptr) _text = GetComponent<host::UIText>();
  if (_text == nullptr) return;
  // A translated format is data: a bad one can only leave its placeholder unfilled.
  _text->SetText(host::Format(host::Localization::Shared().Translate("OptionsScreen/Version"),
                              std::string_view(host::Application::Version())));
}

std::function<void(const std::string&)>& CreditsButtonView::UrlOpener() {
  // Made on the first call and shared by both credits buttons. It starts empty, so taps open
  // nothing until an opener is assigned through the returned reference.
  static std::function<void(const std::string&)> opener;
  return opener;
}

void CreditsButtonView::OnTap() {
  ButtonTapLog::Log("Options:: Credits");
  if (UrlOpener()) UrlOpener()(DeveloperPageUrl);
}

void CreaditsButtonView::OnTap() {
  if (CreditsButtonView::UrlOpener()) CreditsButtonView::UrlOpener()(DeveloperPageUrl);
}
