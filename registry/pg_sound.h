#pragma once

#include "foundation/sound/sound_managers.h"

// The sound-id registry: one effect handle, set up once, at first use or when start-up
// forces the registry.
class pgSOUND {
 public:
  using Fx = Morvane::Library::SoundSystem::Fx;

  pgSOUND() = default;

  static const Fx& LoseSound();  // sound id 3

  static void StaticInit();
};
