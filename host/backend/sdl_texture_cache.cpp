/*
 * Turns names into SDL textures and keeps them in one map, together with the frame each was last
 * asked for. Get answers from the map, or makes an entry through Upload for a run-time picture and
 * through Load for an asset file. Failures are stored as entries too. EndFrame moves the frame
 * count that ReleaseUnused compares against, so a release belongs after a finished frame.
 */
#include "host/backend/sdl_texture_cache.h"

#include <SDL_image.h>

#include <filesystem>

#include "host/log/log.h"
#include "host/resources/resources.h"

namespace host {

// The renderer must outlive this cache, because destroying an SDL renderer frees its textures as
// well.
SdlTextureCache::~SdlTextureCache() {
  for (auto& [name, entry] : entries_) {
    if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
  }
}

const SdlTextureCache::Entry& SdlTextureCache::Get(std::string_view name) {
  const PictureTextures::Picture* picture = PictureTextures::Find(name);
  const auto found = entries_.find(name);
  // A run-time picture's entry counts only while its version matches; a changed picture falls
  // through to a new upload.
  if (found != entries_.end() && (picture == nullptr || found->second.pictureVersion == picture->version)) {
    found->second.lastUsedFrame = frame_;
    return found->second;
  }
  Entry entry = picture != nullptr ? Upload(*picture) : Load(name);
  entry.lastUsedFrame = frame_;
  if (found == entries_.end()) return entries_.emplace(std::string(name), entry).first->second;
  // The replaced texture is destroyed here, so a texture pointer kept from an earlier Get dies
  // when its picture changes.
  if (found->second.texture != nullptr) SDL_DestroyTexture(found->second.texture);
  found->second = entry;
  return found->second;
}

int32_t SdlTextureCache::ReleaseUnused() {
  int32_t released = 0;
  std::erase_if(entries_, [&](const auto& named) {
    const Entry& entry = named.second;
    // With frame_ at 10 after a frame ended, an entry used in frame 9 stays and one used in frame
    // 8 goes.
    if (entry.texture == nullptr || entry.lastUsedFrame + 1 >= frame_) return false;
    SDL_DestroyTexture(entry.texture);
    ++released;
    return true;
  });
  return released;
}

SdlTextureCache::Entry SdlTextureCache::Upload(const PictureTextures::Picture& picture) const {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (texture == nullptr) {
    Log::Warning(std::string("Picture could not be made a texture: ") + SDL_GetError(), "SdlBackend");
    // Keeping the version stops a retry until the picture changes.
    return {nullptr, {}, picture.version};
  }
  // The pitch is the bytes in one row, with no gap between rows.
  SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * static_cast<int>(sizeof(Color32)));
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return {texture, {static_cast<float>(picture.width), static_cast<float>(picture.height)}, picture.version};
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
