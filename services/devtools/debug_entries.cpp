/*
 * Keeps named actions in one shared map and runs them on request. Run looks in the map first and
 * asks the debug panel only for a name it lacks, so an entry here hides a panel entry of the same
 * name.
 */
#include "services/devtools/debug_entries.h"

#include "host/log/log.h"
#include "platform/debug_panel/debug_panel.h"

DebugEntries& DebugEntries::Shared() {
  static DebugEntries entries;
  return entries;
}

bool DebugEntries::Add(const std::string& name, Action action) {
  if (name.empty() || !action) {
    host::Log::Warning("A debug entry needs a name and an action");
    return false;
  }
  // emplace leaves an existing entry untouched and reports false in second, which is how the first
  // action under a name survives.
  if (!entries_.emplace(name, std::move(action)).second) {
    host::Log::Warning("The debug entry " + name + " exists already; the new one is ignored");
    return false;
  }
  return true;
}

void DebugEntries::Remove(const std::string& name) { entries_.erase(name); }

bool DebugEntries::Run(const std::string& name) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    // The debug panel's own entries answer to the same names.
    if (platform::DebugPanel::Instance().Invoke(name)) return true;
    host::Log::Warning("No debug entry named " + name);
    return false;
  }
  host::Log::Info("Debug entry " + name);
  // A copy: the action may remove or replace its own entry.
  const Action action = found->second;
  action();
  return true;
}

std::vector<std::string> DebugEntries::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, action] : entries_) names.push_back(name);
  return names;
}
