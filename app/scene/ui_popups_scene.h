#pragma once

#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

class CommonButtonView;

namespace app::scene {

// The home screen's Options and Statistics buttons, on its visual root. Built with home,
// before its unit collects its bridges; the Options button is returned for the home
// screen's handler, which opens the options screen with it.
CommonButtonView& BuildHomeMenuButtons(host::Scene& scene, host::SceneObject& homeVisu);

// What the canvas shows beside the main screens, in drawing order: the options screen
// with its sound switches, language and credits buttons and version line; the dimming
// behind popups and the invisible tap-outside exit; the quit, statistics, language and
// notification-permission popups. Besides: the popup and wave settings, the exit sound of
// the options screen, and the automatic pause when the application goes to the background.
void BuildOptionsAndPopups(host::Scene& scene, host::SceneObject& canvas);

}  // namespace app::scene
