/*
 * Keeps developer entries in one vector in registration order and finds them by name with a linear
 * search. Registration goes through Put, which replaces or appends; running, reading and setting
 * go through Find and then check which of the entry's functions are filled. Listing sorts pointers
 * into the vector and leaves the vector as it is.
 */
#include "platform/debug_panel/debug_panel.h"

#include <algorithm>

#include "host/log/log.h"

namespace platform {

DebugPanel& DebugPanel::Instance() {
  static DebugPanel panel;
  return panel;
}

void DebugPanel::Put(DebugEntry entry) {
  // Names are unique across categories, not within one. A replaced entry keeps its old position,
  // which also counts for the category order.
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const DebugEntry& e) { return e.name == entry.name; });
  if (same != entries_.end()) {
    *same = std::move(entry);
  } else {
    entries_.push_back(std::move(entry));
  }
}

void DebugPanel::AddAction(const std::string& category, const std::string& name, std::function<void()> action,
                           int sortOrder) {
  // An entry without an action would count as a value, and reading it would call an empty getter.
  if (!action) return;
  Put({category, name, sortOrder, std::move(action), {}, {}});
}

void DebugPanel::AddValue(const std::string& category, const std::string& name, std::function<DebugValue()> get,
                          std::function<void(const DebugValue&)> set, int sortOrder) {
  if (!get) return;
  Put({category, name, sortOrder, {}, std::move(get), std::move(set)});
}

bool DebugPanel::Remove(const std::string& name) {
  return std::erase_if(entries_, [&](const DebugEntry& e) { return e.name == name; }) > 0;
}

void DebugPanel::Clear() { entries_.clear(); }

const DebugEntry* DebugPanel::Find(const std::string& name) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const DebugEntry& e) { return e.name == name; });
  return it != entries_.end() ? &*it : nullptr;
}

bool DebugPanel::Invoke(const std::string& name) const {
  const DebugEntry* entry = Find(name);
  if (entry == nullptr || !entry->IsAction()) {
    host::Log::Warning("No debug entry named " + name, "DebugPanel");
    return false;
  }
  host::Log::Info("Debug entry " + name, "DebugPanel");
  // A copy, so an action that re-registers itself does not run out of a replaced entry.
  const std::function<void()> action = entry->action;
  action();
  return true;
}

std::optional<DebugValue> DebugPanel::GetValue(const std::string& name) const {
  const DebugEntry* entry = Find(name);
  if (entry == nullptr || entry->IsAction()) return std::nullopt;
  return entry->get();
}

bool DebugPanel::SetValue(const std::string& name, const DebugValue& value) const {
  const DebugEntry* entry = Find(name);
  if (entry == nullptr || entry->IsAction() || !entry->set) return false;
  // The getter runs once to learn the current kind. An int offered to a float entry is refused,
  // not converted, since the variant indexes 2 and 1 differ.
  if (entry->get().index() != value.index()) return false;
  // Copied for the same reason as the action in Invoke: the setter may register its own name
  // again.
  const std::function<void(const DebugValue&)> set = entry->set;
  set(value);
  return true;
}

std::vector<std::string> DebugPanel::Categories() const {
  std::vector<std::string> categories;
  for (const DebugEntry& entry : entries_) {
    if (std::find(categories.begin(), categories.end(), entry.category) == categories.end()) {
      categories.push_back(entry.category);
    }
  }
  return categories;
}

std::vector<const DebugEntry*> DebugPanel::Entries() const {
  const std::vector<std::string> categories = Categories();
  auto categoryRank = [&](const DebugEntry* e) {
    return std::find(categories.begin(), categories.end(), e->category) - categories.begin();
  };
  std::vector<const DebugEntry*> listed;
  for (const DebugEntry& entry : entries_) listed.push_back(&entry);
  // The sort must be stable to keep registration order on equal keys. Registering A/x with order
  // 5, B/y with 0 and A/z with 1 lists z, x, y: category A came first, and z sorts before x inside
  // it.
  std::stable_sort(listed.begin(), listed.end(), [&](const DebugEntry* a, const DebugEntry* b) {
    const auto ra = categoryRank(a);
    const auto rb = categoryRank(b);
    return ra != rb ? ra < rb : a->sortOrder < b->sortOrder;
  });
  return listed;
}

}  // namespace platform
