#pragma once

#include <string>
#include <string_view>

#include "host/math/color.h"
#include "host/render/sprite.h"
#include "host/scene/component.h"

// How a character looks in its skin's data: the body in the colour the data names (the
// first colour of the palette when it names none it can read), the face in the picture the data names
// (the happy one when it names none).
struct SkinLook {
  host::Color body{0.8f, 0.8f, 0.8f, 1};
  std::string face = "happy";
};

// The look a skin object carries, for whatever dresses the character wearing it.
class CharSkinLook : public host::Component {
 public:
  SkinLook look;
};

// The face picture of that name, as every character picture draws it.
host::SpritePtr FacePicture(std::string_view name);
