/*
 * Holds run-time pictures in one map for the whole program, keyed by name. Set stores or replaces
 * an entry, and Find returns a pointer into the map that stays usable until that entry is removed.
 */
#include "host/render/picture_textures.h"

#include <functional>
#include <unordered_map>

namespace host {
namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

std::unordered_map<std::string, PictureTextures::Picture, NameHash, std::equal_to<>>& Pictures() {
  static std::unordered_map<std::string, PictureTextures::Picture, NameHash, std::equal_to<>> pictures;
  return pictures;
}

// Shared by all names and not reset by Remove, so a picture removed and set again still gets a new
// version.
uint64_t nextVersion = 1;

}  // namespace

void PictureTextures::Set(const std::string& name, int width, int height, std::vector<Color32> pixels) {
  Pictures()[name] = {width, height, std::move(pixels), nextVersion++};
}

void PictureTextures::Remove(std::string_view name) {
  if (const auto found = Pictures().find(name); found != Pictures().end()) Pictures().erase(found);
}

const PictureTextures::Picture* PictureTextures::Find(std::string_view name) {
  const auto found = Pictures().find(name);
  return found != Pictures().end() ? &found->second : nullptr;
}

}  // namespace host
