#include "platform/push/desktop_push_service.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "host/device/application.h"
#include "host/log/log.h"
#include "host/time/wall_clock.h"
#include "platform/native/data_files.h"

namespace platform {
namespace {

constexpr const char* kLogContext = "Push";

IPushService* chosenService = nullptr;

nlohmann::json Errors(const std::string& message) { return {{"errors", nlohmann::json::array({message})}}; }

}  // namespace

IPushService& PushService() {
  static DesktopPushService desktop;
  return chosenService != nullptr ? *chosenService : desktop;
}

void UsePushService(IPushService* service) { chosenService = service; }

std::filesystem::path DesktopPushService::SpoolFolder() const {
  return settings_.spoolFolder.empty() ? host::Application::PersistentDataPath() / "push" : settings_.spoolFolder;
}

void DesktopPushService::Start(const std::string& appId, bool autoPrompt) {
  started_ = true;
  readDue_ = true;
  spoolFolder_ = SpoolFolder();
  AttachToEngine();
  std::error_code ec;
  std::filesystem::create_directories(spoolFolder_, ec);
  // The application id is the app's account at the service; it stays out of the log.
  host::Log::Info(std::string("Push service started") + (appId.empty() ? " without an application id" : "") +
                      (autoPrompt ? "" : ", no permission prompt") + "; spool folder " + spoolFolder_.string(),
                  kLogContext);
}

void DesktopPushService::GetIds(IdsHandler handler) {
  if (handler) handler(settings_.userId, started_ ? "desktop-token:" + settings_.userId : std::string());
}

void DesktopPushService::Inject(PushNotification notification, bool opened) {
  AttachToEngine();
  waiting_.push_back({std::move(notification), opened, std::nullopt});
}

void DesktopPushService::PostNotification(const nlohmann::json& request, PostHandler onSuccess, PostHandler onFailure) {
  auto fail = [&](const std::string& message) {
    if (onFailure) onFailure(Errors(message));
  };
  if (!started_) return fail("The push service is not started");
  if (!request.is_object()) return fail("The request is not a JSON object");
  const nlohmann::json* players = request.contains("include_player_ids") ? &request["include_player_ids"] : nullptr;
  if (players == nullptr || !players->is_array() ||
      std::find(players->begin(), players->end(), nlohmann::json(settings_.userId)) == players->end()) {
    return fail("The desktop service delivers only to this device");
  }
  // The spool file takes the request's contents and data apart with the same rules as a
  // dropped file, so a bad request fails here and never becomes a rejected file.
  nlohmann::json file = nlohmann::json::object();
  if (request.contains("headings") && request["headings"].is_object())
    file["title"] = request["headings"].value("en", "");
  if (request.contains("contents") && request["contents"].is_object())
    file["body"] = request["contents"].value("en", "");
  if (request.contains("data")) file["data"] = request["data"];
  if (request.contains("send_after")) file["deliverAfter"] = request["send_after"];
  std::string why;
  std::optional<SpooledPush> push =
      ParsePushFile(file.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), &why);
  if (!push) return fail("Invalid request: " + why);
  // The time keeps the names of posts from earlier runs, still waiting for their moment, apart.
  const auto postedMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(host::WallClock::Now().time_since_epoch()).count();
  const std::string id = "posted-" + std::to_string(postedMs) + "-" + std::to_string(++sequence_);
  std::string error;
  const std::filesystem::path target = SpoolFolder() / (SafeFileName(id + "-" + settings_.userId) + ".json");
  if (!WriteFileAtomically(target, PushFileText(*push), &error)) return fail(error);
  if (onSuccess) onSuccess({{"id", id}, {"recipients", 1}});
}

void DesktopPushService::OnMainThread() {
  if (!started_) return;
  sinceRead_ += FrameSeconds();
  if (readDue_ || sinceRead_ >= settings_.pollSeconds) {
    readDue_ = false;
    sinceRead_ = 0.0;
    const std::optional<std::filesystem::file_time_type> written = SpoolWriteTime();
    if (SpoolMayHaveChanged(written)) ReadSpool(written);
  }
  if (!waiting_.empty()) DeliverWaiting();
}

std::optional<std::filesystem::file_time_type> DesktopPushService::SpoolWriteTime() const {
  std::error_code ec;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(spoolFolder_, ec);
  return ec ? std::nullopt : std::optional(written);
}

// A read walks the folder on the main thread, which costs system calls and allocations in
// a frame; the folder's write time says whether a file came or went since the last read.
bool DesktopPushService::SpoolMayHaveChanged(const std::optional<std::filesystem::file_time_type>& written) const {
  if (earliestDue_ && *earliestDue_ <= host::WallClock::Now()) return true;
  return !written || written != readAtWriteTime_;
}

// `written` is the folder's write time taken before the walk, so a change during the walk
// moves it on and is read at the next poll.
void DesktopPushService::ReadSpool(const std::optional<std::filesystem::file_time_type>& written) {
  const std::filesystem::path& folder = spoolFolder_;
  std::error_code ec;
  // The file system's clock is coarse: a write time this recent could be shared by a change
  // made just after this read, so it is not trusted and the next poll reads again.
  const bool settled = written && *written < std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
  readAtWriteTime_ = settled ? written : std::nullopt;
  earliestDue_.reset();
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Writers drop a file under another name and rename it, so a half-written file is
    // never seen as ".json".
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (files.empty()) return;
  std::sort(files.begin(), files.end());
  const auto now = host::WallClock::Now();
  for (const std::filesystem::path& file : files) {
    if (delivered_.contains(file)) continue;
    const std::optional<std::string> text = ReadSmallFile(file, kMaxPushFileBytes);
    std::string why = "unreadable or larger than 64 KiB";
    std::optional<SpooledPush> push = text ? ParsePushFile(*text, &why) : std::nullopt;
    if (!push) {
      const auto moved = MoveAside(file, folder / "rejected");
      host::Log::Warning("Push file " + file.filename().string() + " ignored (" + why + ")" +
                             (moved ? "; moved to " + moved->string() : "; it could not be moved aside"),
                         kLogContext);
      if (!moved) delivered_.insert(file);
      continue;
    }
    if (push->deliverAfter && *push->deliverAfter > now) {
      earliestDue_ = std::min(earliestDue_.value_or(*push->deliverAfter), *push->deliverAfter);
      continue;
    }
    // The write time tells a file dropped again under the same name from this one.
    const auto fileWritten = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    push->notification.notificationId = file.stem().string() + "@" + std::to_string(fileWritten);
    handedOver_[push->notification.notificationId] = file;
    delivered_.insert(file);
    waiting_.push_back(std::move(*push));
  }
}

bool DesktopPushService::Complete(const std::string& notificationId) {
  const auto it = handedOver_.find(notificationId);
  if (it == handedOver_.end()) return true;
  std::error_code ec;
  std::filesystem::remove(it->second, ec);
  if (ec) {
    host::Log::Warning("Push file " + it->second.filename().string() + " could not be removed: " + ec.message(),
                       kLogContext);
    return false;
  }
  // A file dropped later under the same name is a new push.
  delivered_.erase(it->second);
  handedOver_.erase(it);
  return true;
}

void DesktopPushService::DeliverWaiting() {
  const auto deliverable = [this](const SpooledPush& push) {
    return static_cast<bool>(push.opened ? openedHandler_ : foregroundHandler_);
  };
  if (std::none_of(waiting_.begin(), waiting_.end(), deliverable)) return;
  // Pushes whose handler is not set yet go round to keep waiting; pushes a handler
  // injects wait for the next frame.
  for (size_t count = waiting_.size(); count > 0; --count) {
    SpooledPush push = std::move(waiting_.front());
    waiting_.pop_front();
    if (!deliverable(push)) {
      waiting_.push_back(std::move(push));
      continue;
    }
    host::Log::Info(std::string("Push ") + (push.opened ? "opened" : "received") + ": " + push.notification.title,
                    kLogContext);
    const PushHandler handler = push.opened ? openedHandler_ : foregroundHandler_;
    handler(push.notification);
  }
}

}  // namespace platform
