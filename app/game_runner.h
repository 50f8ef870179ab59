#pragma once

#include "app/options.h"

namespace app {

// Runs the game as the command line asks: in a window on a measured clock, or headless
// on a fixed frame clock with scripted input and screenshots; prints the one-line JSON
// summary at the end. Returns the process exit status.
int RunGame(const Options& options);

}  // namespace app
