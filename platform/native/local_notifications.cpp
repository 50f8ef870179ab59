/*
 * Keeps scheduled notifications in a JSON file so that they outlast the run, and raises Delivered
 * once the wall clock reaches their time. The file is read lazily: public calls go through
 * EnsureLoaded before they touch the list, the next id or the permission, and those that change
 * any of these write the whole store back with Save. OnMainThread looks for due entries on each
 * frame but does not load the file itself, so it stays idle until some other call has.
 */
#include "platform/native/local_notifications.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "host/device/application.h"
#include "host/log/log.h"
#include "host/time/checked_time.h"
#include "host/time/wall_clock.h"
#include "host/util/bounded_json.h"
#include "platform/native/data_files.h"

namespace platform {
namespace {

constexpr const char* kLogContext = "LocalNotifications";
// 1,048,576 bytes, used as the limit for both reading and parsing the store.
constexpr size_t kMaxStoreBytes = 1 << 20;

ILocalNotifications* chosenNotifications = nullptr;

using Json = nlohmann::json;

// Fractions of a millisecond are cut off, so a time read back from the store can differ slightly
// from the one first scheduled.
int64_t ToMs(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// The store is a file anyone can edit: a time the clock cannot hold makes the store unreadable.
std::chrono::system_clock::time_point FromMs(int64_t ms) {
  const auto time = host::TimePointFromUnixMilliseconds(ms);
  if (!time) throw std::out_of_range("a notification time is out of range");
  return *time;
}

// The keys must match those in FromJson. A field added to both and read there with at() makes
// every store written before the change count as unreadable.
Json ToJson(const ScheduledNotification& n) {
  const LocalNotificationRequest& r = n.request;
  return {{"id", n.id},
          {"fireAtMs", ToMs(n.fireAt)},
          {"secondsFromNow", r.secondsFromNow},
          {"title", r.title},
          {"subtitle", r.subtitle},
          {"tickerText", r.tickerText},
          {"extraData", r.extraData},
          {"smallIcon", r.smallIcon},
          {"requestCode", r.requestCode},
          {"groupKey", r.groupKey},
          {"color", r.color},
          {"isGroupSummary", r.isGroupSummary},
          {"cancelsNotificationId", r.cancelsNotificationId},
          {"sound", r.sound},
          {"vibrate", r.vibrate},
          {"useExactTiming", r.useExactTiming}};
}

// Throws on a missing or mistyped field; the caller rejects the file.
ScheduledNotification FromJson(const Json& j) {
  ScheduledNotification n;
  n.id = j.at("id").get<int>();
  n.fireAt = FromMs(j.at("fireAtMs").get<int64_t>());
  LocalNotificationRequest& r = n.request;
  r.secondsFromNow = j.at("secondsFromNow").get<int64_t>();
  r.title = j.at("title").get<std::string>();
  r.subtitle = j.at("subtitle").get<std::string>();
  r.tickerText = j.at("tickerText").get<std::string>();
  r.extraData = j.at("extraData").get<std::string>();
  r.smallIcon = j.at("smallIcon").get<std::string>();
  r.requestCode = j.at("requestCode").get<int>();
  r.groupKey = j.at("groupKey").get<std::string>();
  r.color = j.at("color").get<uint32_t>();
  r.isGroupSummary = j.at("isGroupSummary").get<bool>();
  r.cancelsNotificationId = j.at("cancelsNotificationId").get<int>();
  r.sound = j.at("sound").get<bool>();
  r.vibrate = j.at("vibrate").get<bool>();
  r.useExactTiming = j.at("useExactTiming").get<bool>();
  return n;
}

// These names are stored in the file, so PermissionFromName must accept each one returned here.
const char* PermissionName(NotificationPermissionState state) {
  switch (state) {
    case NotificationPermissionState::Denied:
      return "Denied";
    case NotificationPermissionState::Authorized:
      return "Authorized";
    case NotificationPermissionState::NotDetermined:
      break;
  }
  return "NotDetermined";
}

// An unknown name throws, which makes EnsureLoaded reject the store instead of assuming an answer
// the player never gave.
NotificationPermissionState PermissionFromName(const std::string& name) {
  if (name == "Denied") return NotificationPermissionState::Denied;
  if (name == "Authorized") return NotificationPermissionState::Authorized;
  if (name == "NotDetermined") return NotificationPermissionState::NotDetermined;
  throw std::invalid_argument("unknown permission " + name);
}

// Equal times are settled by the lower id, because std::sort alone gives no fixed order for ties.
bool FiresFirst(const ScheduledNotification& a, const ScheduledNotification& b) {
  return a.fireAt != b.fireAt ? a.fireAt < b.fireAt : a.id < b.id;
}

}  // namespace

ILocalNotifications& LocalNotifications() {
  static DesktopLocalNotifications desktop;
  return chosenNotifications != nullptr ? *chosenNotifications : desktop;
}

// The pointer is borrowed; null brings the desktop notifications back.
void UseLocalNotifications(ILocalNotifications* notifications) { chosenNotifications = notifications; }

std::filesystem::path DesktopLocalNotifications::StoreFile() const {
  return settings_.storeFile.empty()
             ? host::Application::PersistentDataPath() / "notifications" / "local_notifications.json"
             : settings_.storeFile;
}

void DesktopLocalNotifications::EnsureLoaded() const {
  if (loaded_) return;
  // Set before the work starts, so a store that is missing or rejected is dealt with once and not
  // on every call.
  loaded_ = true;
  const std::filesystem::path file = StoreFile();
  std::error_code ec;
  // No file is the normal first start: the members keep their defaults and nothing is logged.
  if (!std::filesystem::exists(file, ec)) return;
  const std::optional<std::string> bytes = ReadSmallFile(file, kMaxStoreBytes);
  // The store is read into locals and copied to the members only once all of it has passed, so one
  // bad entry cannot leave half a list behind.
  std::vector<ScheduledNotification> pending;
  int nextId = 1;
  NotificationPermissionState permission = NotificationPermissionState::NotDetermined;
  bool valid = false;
  if (bytes) {
    // Text that does not parse becomes a null value, which the object test below turns down.
    const Json store = host::ParseBoundedJson(*bytes, {kMaxStoreBytes}).value_or(Json());
    try {
      if (store.is_object()) {
        nextId = store.at("nextId").get<int>();
        permission = PermissionFromName(store.at("permission").get<std::string>());
        for (const Json& entry : store.at("pending")) pending.push_back(FromJson(entry));
        // Ids start again at 1 after the largest int, so a pending id may lie above nextId;
        // each must still be positive and used once.
        valid = nextId >= 1;
        std::set<int> ids;
        // insert reports false for an id already seen, so pending ids 1, 2, 2 make the store
        // invalid, as does an id of 0.
        for (const ScheduledNotification& n : pending) valid = valid && n.id >= 1 && ids.insert(n.id).second;
      }
    } catch (const std::exception&) {
      valid = false;
    }
  }
  if (!valid) {
    // Moving the file away keeps its content from being overwritten by the next Save.
    const auto moved = MoveAside(file, file.parent_path() / "rejected");
    host::Log::Warning("The stored local notifications are unreadable and were set aside" +
                           (moved ? " as " + moved->string() : std::string()) + "; starting with none.",
                       kLogContext);
    return;
  }
  nextId_ = nextId;
  permission_ = permission;
  pending_ = std::move(pending);
}

// A failed write is only logged. The change still holds in memory for this run, and the next
// successful Save stores it.
void DesktopLocalNotifications::Save() const {
  Json store = {{"nextId", nextId_}, {"permission", PermissionName(permission_)}, {"pending", Json::array()}};
  for (const ScheduledNotification& n : pending_) store["pending"].push_back(ToJson(n));
  std::string error;
  // With the replace handler, text that is not valid UTF-8 is stored with replacement characters;
  // the default handler would throw here.
  if (!WriteFileAtomically(StoreFile(), store.dump(2, ' ', false, Json::error_handler_t::replace), &error)) {
    host::Log::Warning("Local notifications not stored: " + error, kLogContext);
  }
}

void DesktopLocalNotifications::Init() {
  EnsureLoaded();
  AttachToEngine();
}

// Returns the new id, or -1 when the player has denied notifications. That check comes first, so a
// refused request does not cancel the notification it was to replace. A permission not yet
// determined does not stop scheduling.
int DesktopLocalNotifications::Schedule(const LocalNotificationRequest& request) {
  EnsureLoaded();
  AttachToEngine();
  if (permission_ == NotificationPermissionState::Denied) {
    host::Log::Warning("Notification not scheduled: the player denied notifications.", kLogContext);
    return -1;
  }
  // A negative value means there is nothing to replace. Ids start at 1, so 0 passes this test but
  // matches no entry.
  if (request.cancelsNotificationId >= 0) {
    std::erase_if(pending_, [&](const ScheduledNotification& n) { return n.id == request.cancelsNotificationId; });
  }
  // A negative delay counts as 0, which makes the notification due at the next frame's check.
  const auto delay = std::chrono::seconds{std::max<int64_t>(request.secondsFromNow, 0)};
  const int id = TakeId();
  pending_.push_back({id, host::WallClock::Now() + delay, request});
  // One write covers the removal, the new entry and the advanced next id.
  Save();
  return id;
}

int DesktopLocalNotifications::TakeId() {
  // Past the largest int the ids start again at 1, skipping those still pending: an id
  // never turns negative, which the next start would take for a damaged file.
  while (true) {
    // With nextId_ at 2147483647 that id is handed out and nextId_ becomes 1; if 1 is still
    // pending, the next call passes over it and returns 2.
    const int id = nextId_;
    nextId_ = id == std::numeric_limits<int>::max() ? 1 : id + 1;
    if (std::none_of(pending_.begin(), pending_.end(), [id](const ScheduledNotification& n) { return n.id == id; })) {
      return id;
    }
  }
}

void DesktopLocalNotifications::Cancel(int id) {
  EnsureLoaded();
  // An id that is not pending changes nothing, so the file is not rewritten.
  if (std::erase_if(pending_, [id](const ScheduledNotification& n) { return n.id == id; }) > 0) Save();
}

void DesktopLocalNotifications::CancelAll() {
  EnsureLoaded();
  // nextId_ is left as it is, so ids go on from where they were and do not restart.
  pending_.clear();
  Save();
}

std::vector<ScheduledNotification> DesktopLocalNotifications::Pending() const {
  EnsureLoaded();
  // Sorts a copy; pending_ itself stays in the order of scheduling.
  std::vector<ScheduledNotification> sorted = pending_;
  std::sort(sorted.begin(), sorted.end(), FiresFirst);
  return sorted;
}

NotificationPermissionState DesktopLocalNotifications::Permission() const {
  EnsureLoaded();
  return permission_;
}

void DesktopLocalNotifications::RequestPermission(std::function<void(NotificationPermissionState)> onAnswer) {
  EnsureLoaded();
  // Like the phone, the player is asked once; later requests repeat the answer.
  if (permission_ == NotificationPermissionState::NotDetermined) {
    permission_ = settings_.permissionAnswer;
    // Storing the answer makes it hold after a restart too.
    Save();
  }
  // The callback runs before this method returns, unlike one that waits for a later frame.
  if (onAnswer) onAnswer(permission_);
}

void DesktopLocalNotifications::OnMainThread() {
  if (!loaded_ || pending_.empty()) return;
  const auto now = host::WallClock::Now();
  // This check runs on every frame, and leaving here avoids rewriting the file when nothing is
  // due.
  if (std::none_of(pending_.begin(), pending_.end(),
                   [now](const ScheduledNotification& n) { return n.fireAt <= now; })) {
    return;
  }
  std::vector<ScheduledNotification> due;
  std::erase_if(pending_, [&](ScheduledNotification& n) {
    if (n.fireAt > now) return false;
    // The entry is moved out just before it is erased, so its strings are not copied.
    due.push_back(std::move(n));
    return true;
  });
  // The store is written before any event goes out, so a crash in a handler does not deliver the
  // same notifications again at the next start.
  Save();
  std::sort(due.begin(), due.end(), FiresFirst);
  // The loop walks the local list, so a handler may schedule or cancel without disturbing it.
  // Entries that came due while the game was closed are delivered here as well, earliest first.
  for (const ScheduledNotification& n : due) {
    host::Log::Info("Notification " + std::to_string(n.id) + ": " + n.request.title + " - " + n.request.subtitle,
                    kLogContext);
    Delivered.Raise(n);
  }
}

}  // namespace platform
