#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"

namespace Kovra::Examples {

// Names the localisation key of a 2D toolkit text mesh; it only checks that one is set.
class Localizedtk2dTextMesh : public host::Component {
 public:
  std::optional<std::string> keyValue;

  void LocalizeTextMesh(const std::optional<std::string>& key);
  void LocalizeTextMesh(const std::string&, const std::string&) {}

 protected:
  void OnCreate() override { LocalizeTextMesh(keyValue); }
};

class Notification {
 public:
  using Action = std::function<void(const std::any&)>;
  using SimpleAction = std::function<void()>;

  Notification(host::SceneObject* owner, Action action, SimpleAction simpleAction)
      : theObject(owner), theAction(std::move(action)), theSimpleAction(std::move(simpleAction)),
        hasOwner_(owner != nullptr) {}
  void send(const std::any& value) const;
  // True unless the entry was given an owner that has been destroyed since; an entry made
  // without an owner belongs to no object and stays live.
  bool Live() const { return !hasOwner_ || theObject.Alive(); }

  // Weak: an owner destroyed without removing itself is dropped, never called.
  host::Ref<host::SceneObject> theObject;
  Action theAction;
  SimpleAction theSimpleAction;

 private:
  bool hasOwner_;
};

// A process-wide registry of callbacks by message name, matched without regard to case.
// The host has no edit mode, so the application always counts as playing.
class NotificationServer {
 public:
  static NotificationServer& instance();

  void addObserver(host::SceneObject* owner, std::string_view message, Notification::Action action,
                   Notification::SimpleAction simpleAction);
  void addObserver(host::SceneObject* owner, std::string_view message, Notification::SimpleAction simpleAction);
  void addObserver(host::SceneObject* owner, std::string_view message, Notification::Action action);
  void removeObserver(const host::SceneObject* owner, std::string_view message);
  // Works on a copy: observers added or removed by a callback take effect next time.
  void postNotification(std::string_view message, const std::any& value);
  void postNotification(std::string_view message) { postNotification(message, std::any()); }
  void clearAllNotifications() { notifications.clear(); }
  // An unknown message or a destroyed owner is skipped rather than raised.
  void dumpListForNotification(std::string_view message) const;

 private:
  static std::string Key(std::string_view message);
  std::unordered_map<std::string, std::vector<Notification>> notifications;
};

}  // namespace Kovra::Examples
