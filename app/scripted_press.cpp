/*
 * Turns a button's name into an injected tap, after a raycast at the button's centre confirms that
 * the button itself would receive it. Each check that fails returns a sentence naming the button
 * and the reason, and no input is injected.
 */
#include "app/scripted_press.h"

#include "host/input/input.h"
#include "host/scene/scene_object.h"
#include "host/ui/input_dispatcher.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_graphic.h"

namespace app {
namespace {

// The walk starts at the object itself, so a hit on the button's own image counts as well as one
// on a child.
bool Within(const host::SceneObject& object, const host::SceneObject& ancestor) {
  for (const host::SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

// "OptionsScreen/Visu/LanguageButton": where an object lies below its canvas.
std::string PathOf(const host::SceneObject& object) {
  std::string path = object.Name();
  // Stops before the topmost ancestor, whose name is left out of the path.
  for (const host::SceneObject* at = object.Parent(); at != nullptr && at->Parent() != nullptr; at = at->Parent()) {
    path = at->Name() + "/" + path;
  }
  return path;
}

}  // namespace

std::optional<std::string> PressScriptedButton(host::Scene& scene, std::string_view name) {
  const std::string what = "the script presses " + std::string(name);
  auto* dispatcher = scene.FindFirstActive<host::InputDispatcher>();
  host::Input* input = host::Input::TryCurrent();
  const host::UIButton* button = host::UIButton::FindByName(scene, name);
  if (dispatcher == nullptr || input == nullptr || button == nullptr) return what + ", but no active button has that name";
  const std::optional<host::Vec2> centre = host::InputDispatcher::ScreenPointOf(*button);
  // A button without a screen point and a raycast that meets nothing both end as null here.
  const host::UIGraphic* hit = centre ? dispatcher->Raycast(*centre) : nullptr;
  if (hit == nullptr) return what + ", which is not on the screen";
  if (!Within(hit->Object(), button->Object())) {
    return what + ", which a player cannot tap: " + PathOf(hit->Object()) + " is in front of it";
  }
  // An empty result means the tap was handed to the injector, not that the button has already
  // reacted.
  input->Injector().Tap(*centre);
  return std::nullopt;
}

}  // namespace app
