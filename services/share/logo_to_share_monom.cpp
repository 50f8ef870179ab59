#include "services/share/logo_to_share_monom.h"

#include "host/scene/scene_object.h"
#include "registry/pg_sig.h"

// Heard from creation to destruction, not while enabled: the artwork's own object is
// inactive between screenshots.
void LogoToShareMonom::OnCreate() {
  pgSIG::UI().ScreenshotLayerStateChanged.AddListener<&LogoToShareMonom::OnScreenshotLayerStateChanged>(this);
}

void LogoToShareMonom::OnStart() { Object().SetActive(false); }

void LogoToShareMonom::OnDestroy() {
  pgSIG::UI().ScreenshotLayerStateChanged.RemoveListener<&LogoToShareMonom::OnScreenshotLayerStateChanged>(this);
}

void LogoToShareMonom::OnScreenshotLayerStateChanged(ScreenshotLayerState state) {
  Object().SetActive(state == ScreenshotLayerState::BEFORE_SCREENSHOT);
}
