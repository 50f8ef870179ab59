/*
 * Builds the one effect handle lazily in a function-local static.
 */
#include "registry/pg_sound.h"

const pgSOUND::Fx& pgSOUND::LoseSound() {
  static const Fx loseSound{3};
  return loseSound;
}

void pgSOUND::StaticInit() { LoseSound(); }
