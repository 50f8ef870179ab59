/*
 * Replaces the texture of an image or mesh with the current language's picture of the same name.
 * LocalizeAll visits the scene's assets, LocalizeAsset reads the target's texture, and
 * Language::GetAsset looks for the counterpart.
 */
#include "lib/utility/samples/localization/localized_asset.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "host/log/log.h"
#include "host/render/mesh.h"
#include "host/resources/resources.h"
#include "host/scene/scene.h"
#include "host/ui/ui_image.h"
#include "host/util/type_name.h"
#include "lib/utility/samples/localization/language.h"

namespace Kovra::Examples {
namespace {

// A texture is named by its path in the assets ("ui/flag"); its picture name is the last part.
std::string PictureName(const std::string& texture) { return texture.substr(texture.rfind('/') + 1); }

}  // namespace

std::optional<std::string> Language::GetAsset(std::string_view name) {
  const std::string texture =
      "Languages/Assets/" + std::string(LanguageName(CurrentLanguage())) + "/" + std::string(name);
  // The check needs the ".png" ending, but the returned texture name goes without it.
  if (!host::Resources::Exists(texture + ".png")) return std::nullopt;
  return texture;
}

void LocalizedAsset::LocalizeAsset(host::Component* target) {
  if (target == nullptr) {
    host::Log::Error("LocalizedAsset target is null");
    return;
  }
  // typeid compares the exact type, so a class derived from UIImage ends in the error branch.
  if (typeid(*target) == typeid(host::UIImage)) {
    auto& image = static_cast<host::UIImage&>(*target);
    const host::SpritePtr& sprite = image.GetSprite();
    if (!sprite || !sprite->IsTextured()) return;
    if (const auto localized = Language::GetAsset(PictureName(sprite->texture))) {
      // The sprite is shared, so a copy is changed and other holders keep their texture.
      auto swapped = std::make_shared<host::Sprite>(*sprite);
      swapped->texture = *localized;
      image.SetSprite(std::move(swapped));
    }
  } else if (typeid(*target) == typeid(host::MeshRenderer)) {
    auto& renderer = static_cast<host::MeshRenderer&>(*target);
    if (renderer.Texture().empty()) return;
    // Only the last path part is used, so "Languages/Assets/EN/flag" can later become
    // "Languages/Assets/DE/flag". Without a counterpart the present texture stays.
    if (const auto localized = Language::GetAsset(PictureName(renderer.Texture()))) renderer.SetTexture(*localized);
  } else {
    host::Log::Error("Could not localize this object type: " + host::DottedName(host::DemangledName(typeid(*target))));
  }
}

void LocalizedAsset::LocalizeAll(const host::Scene& scene) {
  for (LocalizedAsset* asset : scene.FindAllActive<LocalizedAsset>()) asset->LocalizeAsset();
}

}  // namespace Kovra::Examples
