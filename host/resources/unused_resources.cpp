/*
 * Asks listeners to let go of unused resources and gathers their counts into one report, which is
 * logged and returned.
 */
#include "host/resources/unused_resources.h"

#include "host/log/log.h"

namespace host {

int32_t UnloadReport::Total() const {
  int32_t total = 0;
  for (const auto& [kind, count] : released) total += count;
  return total;
}

std::string UnloadReport::ToString() const {
  std::string text;
  for (const auto& [kind, count] : released) {
    // A kind can be listed with a count of 0; skipping it lets a report of only zeros read as
    // "nothing".
    if (count == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + kind + "(s)";
  }
  return text.empty() ? "nothing" : text;
}

Event<UnloadReport&>& UnusedResources::Releasers() {
  static Event<UnloadReport&> releasers;
  return releasers;
}

UnloadReport UnusedResources::Unload() {
  UnloadReport report;
  Releasers().Raise(report);
  Log::Info("Unused resources unloaded: " + report.ToString());
  return report;
}

}  // namespace host
