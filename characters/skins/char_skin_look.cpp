/*
 * Maps a face name to its sprite: "happy" gives "face_happy", textured from "faces/happy".
 */
#include "characters/skins/char_skin_look.h"

#include <string>

host::SpritePtr FacePicture(std::string_view name) {
  return host::Sprite::Textured("face_" + std::string(name), "faces/" + std::string(name), {96, 56});
}
