#pragma once

#include <filesystem>
#include <memory>

#include "host/runtime/host_runtime.h"

namespace bench_support {

// The game as the executable starts it headless, in a developer build, keeping its data
// in `data`, with its connectivity check offline: a benchmark sends nothing off the
// machine. Ending it quits the engine and releases the scene.
struct HeadlessGame {
  HeadlessGame(const std::filesystem::path& data, float frameSeconds);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  host::Engine& Engine() { return runtime->GetEngine(); }

  std::unique_ptr<host::HostRuntime> runtime;
};

}  // namespace bench_support
