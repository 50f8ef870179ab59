#include "host/backend/sdl_texture_cache.h"

#include <SDL_image.h>

#include <filesystem>

#include "host/log/log.h"
#include "host/resources/resources.h"

namespace host {

SdlTextureCache::~SdlTextureCache() {
  for (auto& [name, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
}

const SdlTextureCache::Entry& SdlTextureCache::Get(std::string_view name) {
  if (const auto found = entries_.find(name); found != entries_.end()) return found->second;
  return entries_.emplace(std::string(name), Load(name)).first->second;
}

SdlTextureCache::Entry SdlTextureCache::Load(std::string_view name) const {
  std::string file(name);
  if (!std::filesystem::path(file).has_extension()) file += ".png";
  // Resolve refuses names that leave the assets folder.
  const auto path = Resources::Resolve(file);
  if (!path) {
    Log::Warning("Texture not found: " + std::string(name), "SdlBackend");
    return {};
  }
  SDL_Texture* texture = IMG_LoadTexture(renderer_, path->string().c_str());
  if (texture == nullptr) {
    Log::Warning("Texture could not be loaded: " + std::string(name) + ": " + IMG_GetError(), "SdlBackend");
    return {};
  }
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return {texture, {static_cast<float>(width), static_cast<float>(height)}};
}

}  // namespace host
