#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// The developer entries by name: what the debug panel lists and what a script runs with
// "<seconds> debug <Name>". An entry is an action without arguments.
class DebugEntries {
 public:
  using Action = std::function<void()>;

  static DebugEntries& Shared();

  // A name already taken keeps its first action; the second is refused with a warning.
  bool Add(const std::string& name, Action action);
  void Remove(const std::string& name);
  // Runs the entry; an unknown name is a warning and runs nothing.
  bool Run(const std::string& name) const;
  bool Has(const std::string& name) const { return entries_.contains(name); }
  // In name order.
  std::vector<std::string> Names() const;
  void Clear() { entries_.clear(); }

 private:
  std::map<std::string, Action> entries_;
};
