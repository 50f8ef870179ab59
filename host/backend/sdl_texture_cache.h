#pragma once

// Internal to the SDL back end: includes SDL, so only the back end's sources include it.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/math/vec2.h"
#include "host/render/picture_textures.h"

namespace host {

// Textures by asset name, loaded once on first use. A texture that cannot be loaded is
// remembered as missing, so it is reported once and not retried every frame.
class SdlTextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;
    Vec2 size;
    uint64_t pictureVersion = 0;  // for a picture made at run time, the version uploaded
    uint64_t lastUsedFrame = 0;
  };

  explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // "ui/button" loads assets/ui/button.png; a name with an extension is used as it stands.
  // A picture made at run time under the name comes first, uploaded again when it changes.
  const Entry& Get(std::string_view name);
  // Called when a frame has been drawn: what Get handed out since was used by that frame.
  void EndFrame() { ++frame_; }
  // Frees the textures the last drawn frame did not use (they load again when asked for)
  // and returns how many; names remembered as missing stay so, holding nothing.
  int32_t ReleaseUnused();

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  Entry Load(std::string_view name) const;
  Entry Upload(const PictureTextures::Picture& picture) const;

  SDL_Renderer* renderer_;
  uint64_t frame_ = 0;
  std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
};

}  // namespace host
