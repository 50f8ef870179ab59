#pragma once

#include "host/inject/context.h"

// Base of the game's injectable scene components: the container's view, which registers
// with its context when created and is injected there.
class MonoStrange : public host::inject::View {};
