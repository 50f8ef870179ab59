#pragma once

#include "host/util/delegate.h"

namespace Morvane::Library {

// A wait's callback: two callbacks are the same when they call the same method on the
// same object. A callback whose owner has been destroyed is dropped instead of called.
using WaitCallback = host::Delegate<void()>;

}  // namespace Morvane::Library
