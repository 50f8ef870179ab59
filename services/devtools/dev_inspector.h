#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/devtools/input_attribute.h"

// A developer tool's switches, values and handlers as entries of the debug panel, which
// on this host stands in for the editor's inspector: a panel edit is an inspector edit,
// read by the tool at its next frame. Entries are named "<tool>.<field>" under the tool's
// category, so a script's "debug" line reaches them too, and they go when the inspector
// does (with its tool).
class DevInspector {
 public:
  explicit DevInspector(std::string tool) : tool_(std::move(tool)) {}
  ~DevInspector() { Clear(); }
  DevInspector(const DevInspector&) = delete;
  DevInspector& operator=(const DevInspector&) = delete;

  // `value` must outlive the entry: a field of the tool that owns this inspector.
  // `onEdited` runs after every edit made through the panel.
  void Field(std::string_view field, bool& value, std::function<void()> onEdited = {});
  void Field(std::string_view field, int& value, std::function<void()> onEdited = {});
  void Field(std::string_view field, float& value, std::function<void()> onEdited = {});
  void Action(std::string_view name, std::function<void()> action);

  template <class T>
  void Handlers(T& instance, std::span<const MarkedHandler<T>> handlers) {
    for (const MarkedHandler<T>& handler : handlers) {
      Action(handler.name, [&instance, run = handler.run] { (instance.*run)(); });
    }
  }

  // The name an entry of this tool has in the panel.
  std::string EntryName(std::string_view field) const;
  void Clear();

 private:
  template <class V>
  void AddField(std::string_view field, V& value, std::function<void()> onEdited);

  std::string tool_;
  std::vector<std::string> names_;
};
