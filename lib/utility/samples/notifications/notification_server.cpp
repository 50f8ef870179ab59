/*
 * Keeps callbacks in lists under lower-cased message names and runs a list, in the order it was
 * filled, when its message is posted. Adding, removing, posting and dumping all go through Key, so
 * their spelling of a message may differ in case. Each entry holds its owner weakly, and posting
 * tests that the owner still lives before it calls anything.
 */
#include "lib/utility/samples/notifications/notification_server.h"

#include <algorithm>
#include <cctype>

#include "host/log/log.h"
#include "lib/utility/general/console/console_loggers.h"

namespace Kovra::Examples {

void Localizedtk2dTextMesh::LocalizeTextMesh(const std::optional<std::string>& key) {
  if (!key) host::Log::Error("Please set the KeyValue that should be used for this TextMesh (" + Object().Name() + ")");
}

void Notification::send(const std::any& value) const {
  if (theAction) theAction(value);
  if (theSimpleAction) theSimpleAction();
}

NotificationServer& NotificationServer::instance() {
  static NotificationServer shared;
  return shared;
}

std::string NotificationServer::Key(std::string_view message) {
  std::string key(message);
  // tolower is only defined for values an unsigned char can hold, so the lambda takes each byte as
  // one; "PlayerDied" and "PLAYERDIED" both become "playerdied".
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  return key;
}

void NotificationServer::addObserver(host::SceneObject* owner, std::string_view message, Notification::Action action,
                                     Notification::SimpleAction simpleAction) {
  // Nothing is filtered: an owner that registers twice for one message is called twice per post.
  notifications[Key(message)].emplace_back(owner, std::move(action), std::move(simpleAction));
}

void NotificationServer::addObserver(host::SceneObject* owner, std::string_view message,
                                     Notification::SimpleAction simpleAction) {
  addObserver(owner, message, nullptr, std::move(simpleAction));
}

void NotificationServer::addObserver(host::SceneObject* owner, std::string_view message, Notification::Action action) {
  addObserver(owner, message, std::move(action), nullptr);
}

void NotificationServer::removeObserver(const host::SceneObject* owner, std::string_view message) {
  const auto it = notifications.find(Key(message));
  if (it == notifications.end()) return;
  // Takes out all entries of this owner at once; a null owner matches the entries whose owner
  // reference is empty.
  std::erase_if(it->second, [owner](const Notification& n) { return n.theObject.Get() == owner; });
}

void NotificationServer::postNotification(std::string_view message, const std::any& value) {
  const auto it = notifications.find(Key(message));
  if (it == notifications.end()) return;
  // Entries whose owner is gone would call into a destroyed object.
  std::erase_if(it->second, [](const Notification& n) { return !n.Live(); });
  const std::vector<Notification> copy = it->second;
  // An earlier callback may have destroyed a later entry's owner since the copy was made, hence
  // the second test.
  for (const Notification& notification : copy)
    if (notification.Live()) notification.send(value);
}

void NotificationServer::dumpListForNotification(std::string_view message) const {
  const auto it = notifications.find(Key(message));
  if (it == notifications.end()) return;
  for (const Notification& notification : it->second)
    if (const host::SceneObject* owner = notification.theObject.Get())
      Kovra::Debugx::MDebug::LogPink("############### " + owner->Name() + " " + std::string(message));
}

}  // namespace Kovra::Examples
