/*
 * Four listing commands over one template, which asks the scene for the active components of a
 * given kind and logs the name of each one's object.
 */
#include "shell/inject/context_boot_roots.h"

#include <string>
#include <string_view>

#include "host/log/log.h"
#include "host/render/particle_system.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_text.h"

namespace {

// Kind is both what the scene is searched for and what gives the owning object, so a new listing
// needs only another call with its own label.
template <class Kind>
void ListAll(const host::Scene& scene, std::string_view label) {
  for (const Kind* found : scene.FindAllActive<Kind>()) {
    const std::string& name = found->Object().Name();
    host::Log::Info(std::string(label) + name, name);
  }
}

}  // namespace

void SceneContextBootRoot::FindAllParticleSystem() const { ListAll<host::ParticleSystem>(GetScene(), "PS: "); }
void SceneContextBootRoot::FindAllScreenTexts() const { ListAll<host::UIText>(GetScene(), "UIText: "); }
void SceneContextBootRoot::FindAllWorldTexts() const { ListAll<host::TextRenderer>(GetScene(), "TextRenderer: "); }
void SceneContextBootRoot::FindAllButtons() const { ListAll<host::UIButton>(GetScene(), "Button: "); }
