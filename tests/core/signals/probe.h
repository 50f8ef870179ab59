#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/scene/life.h"

namespace core_test {

// A listener owner that writes its name, and any payload, to a shared call log.
struct Probe : host::Tracked {
  Probe(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(&log) {}

  void On() { log->push_back(name); }
  void OnInt(int value) { log->push_back(name + std::to_string(value)); }

  std::string name;
  std::vector<std::string>* log;
};

using Log = std::vector<std::string>;

}  // namespace core_test
