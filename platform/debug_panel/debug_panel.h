#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/util/event.h"

namespace platform {

using DebugValue = std::variant<bool, int, float, std::string>;

// One option of the developer panel: an action to run, or a value to read and maybe set.
struct DebugEntry {
  std::string category;
  std::string name;
  int sortOrder = 0;
  std::function<void()> action;                // set for actions
  std::function<DebugValue()> get;             // set for values
  std::function<void(const DebugValue&)> set;  // empty for read-only values
  bool IsAction() const { return static_cast<bool>(action); }
};

// The developer panel's registry, the one owner of the developer entries: options by
// name, grouped by category. The panel's window lists Entries() and drives them through
// Invoke and SetValue, as does a script's "debug" line by name. Registering a name again
// replaces that entry, so a set-up that runs twice leaves one of each.
class DebugPanel {
 public:
  static DebugPanel& Instance();

  // Called by the build state when it asks for the developer tools, which is what
  // decides (the host's own developer flag is about its drawing aids): only a set-up
  // panel is shown. Later calls change nothing.
  void SetUp() { setUp_ = true; }
  bool IsSetUp() const { return setUp_; }

  void AddAction(const std::string& category, const std::string& name, std::function<void()> action, int sortOrder = 0);
  // Without a setter the value is read-only.
  void AddValue(const std::string& category, const std::string& name, std::function<DebugValue()> get,
                std::function<void(const DebugValue&)> set = {}, int sortOrder = 0);
  bool Remove(const std::string& name);
  void Clear();

  // False, with a warning, when there is no action of that name.
  bool Invoke(const std::string& name) const;
  std::optional<DebugValue> GetValue(const std::string& name) const;
  // False when there is no such value, it is read-only, or `value` is of another kind.
  bool SetValue(const std::string& name, const DebugValue& value) const;

  // Categories in the order they first appeared; within one, by sort order, then by
  // registration. The pointers stay valid until the next registration or removal.
  std::vector<const DebugEntry*> Entries() const;
  std::vector<std::string> Categories() const;

  // Tells a shown panel that a value changed behind its back.
  void NotifyPropertyChanged(const std::string& name) { PropertyChanged.Raise(name); }
  host::Event<const std::string&> PropertyChanged;

 private:
  void Put(DebugEntry entry);
  const DebugEntry* Find(const std::string& name) const;

  bool setUp_ = false;
  std::vector<DebugEntry> entries_;  // registration order
};

}  // namespace platform
