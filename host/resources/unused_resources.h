#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "host/util/event.h"

namespace host {

// What one unloading let go of, by kind of resource.
struct UnloadReport {
  std::map<std::string, int32_t> released;

  void Add(const std::string& kind, int32_t count) { released[kind] += count; }
  int32_t Total() const;
  // "3 texture(s)", kinds in name order; "nothing" when nothing was released.
  std::string ToString() const;
};

// The request to unload the loaded resources that nothing uses any more. Each cache of
// loaded resources that can let go of some listens and adds what it released; a cache
// loads a released resource again when it is next used. Main thread only.
class UnusedResources {
 public:
  static Event<UnloadReport&>& Releasers();
  // Asks every cache, logs what was released and returns it.
  static UnloadReport Unload();
};

}  // namespace host
