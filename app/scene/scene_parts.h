#pragma once

#include <string>
#include <string_view>

#include "app/scene/game_scene.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/rect_transform.h"

// The pieces BuildGameScene composes, one builder per area, in the order it calls them.
namespace app::scene {

// The widest a world text riding the camera may be drawn: the reference screen's 10.8
// units less a margin, so that no language's text is cut at the screen's edges.
inline constexpr float kScreenTextWidth = 10.0f;

// An object under `parent` (or a root when parent is null).
host::SceneObject& MakeObject(host::Scene& scene, std::string name, host::SceneObject* parent = nullptr);

// An object whose components are created only when it is woken: components that wire
// themselves to their fields when they are created get those fields set first.
host::SceneObject& MakeDormant(host::Scene& scene, std::string name, host::SceneObject* parent = nullptr);
inline void Wake(host::SceneObject& object) { object.SetActive(true); }

// The object's rect (added when missing): at a position with a size, or filling its parent.
host::RectTransform& Rect(host::SceneObject& object, host::Vec2 position, host::Vec2 size);
host::RectTransform& FullScreen(host::SceneObject& object);

// The preferences store and the region store in the data directory; JData and the
// region helpers read them from now on.
void OpenStores();
void CloseStores();

// Context roots, then the initialiser root, whose creation runs the start-up sequence.
void BuildStartup(host::Scene& scene, const SceneOptions& options);
// Sound objects "name$id" for every id the game plays.
void BuildSounds(host::Scene& scene);
// Camera, background, path pieces, character, zone template and pool, coins, session.
void BuildGameplay(host::Scene& scene);
// Canvas, screens and popups with their buttons, the tutorial, the navigator's start.
void BuildUi(host::Scene& scene, std::string_view deviceLanguage);
// The tutorial's conductor, its curtain on the canvas and the fingerprint by the camera.
void BuildTutorial(host::Scene& scene, host::SceneObject& canvas);
}  // namespace app::scene
