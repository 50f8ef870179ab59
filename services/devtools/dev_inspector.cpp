/*
 * Turns a tool's fields and handlers into debug panel entries and takes them away again. names_
 * records each name registered, so Clear removes just this tool's entries.
 */
#include "services/devtools/dev_inspector.h"

#include "platform/debug_panel/debug_panel.h"

// Tool "GCGodPower" and field "triggerGC" give "GCGodPower.triggerGC".
std::string DevInspector::EntryName(std::string_view field) const { return tool_ + "." + std::string(field); }

template <class V>
void DevInspector::AddField(std::string_view field, V& value, std::function<void()> onEdited) {
  const std::string name = EntryName(field);
  platform::DebugPanel::Instance().AddValue(
      tool_, name, [&value] { return platform::DebugValue(value); },
      [&value, edited = std::move(onEdited)](const platform::DebugValue& set) {
        // The field is written before the callback runs, so onEdited already reads the new value.
        value = std::get<V>(set);
        if (edited) edited();
      });
  names_.push_back(name);
}

void DevInspector::Field(std::string_view field, bool& value, std::function<void()> onEdited) {
  AddField(field, value, std::move(onEdited));
}

void DevInspector::Field(std::string_view field, int& value, std::function<void()> onEdited) {
  AddField(field, value, std::move(onEdited));
}

void DevInspector::Field(std::string_view field, float& value, std::function<void()> onEdited) {
  AddField(field, value, std::move(onEdited));
}

void DevInspector::Action(std::string_view name, std::function<void()> action) {
  const std::string entry = EntryName(name);
  platform::DebugPanel::Instance().AddAction(tool_, entry, std::move(action));
  names_.push_back(entry);
}

void DevInspector::Clear() {
  for (const std::string& name : names_) platform::DebugPanel::Instance().Remove(name);
  // Emptying the list makes a second Clear harmless: tools call it in OnDestroy and the destructor
  // calls it again.
  names_.clear();
}
