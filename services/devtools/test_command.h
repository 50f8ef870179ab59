#pragma once

#include <string>

#include "core/signals/jcommand.h"
#include "host/log/log.h"

// A command for trying out the signal wiring: it writes what it receives to the log.
class TestCommand : public Morvane::Library::JSignal::JCommand<int> {
 public:
  void Execute(int n) override { host::Log::Info("Command: " + std::to_string(n)); }
};
