#pragma once

#include "core/types/id_character.h"
#include "host/scene/component.h"

// The machine's print animation. Stand-in until the animation is built: it keeps the
// prize it was asked to print and holds no wall, so flows waiting on the print go on.
class GachaMachineAnimView : public host::Component {
 public:
  void Initialize() {}
  void Print(IDCharacter prize) { lastPrinted = prize; }

  IDCharacter lastPrinted = IDCharacter::Default;
};
