/*
 * Turns each share into a folder on disk and a notice on the overlay. ShareImage and ShareText
 * both end in WriteItem, which takes a fresh folder from NewItemFolder, copies the picture, then
 * writes share.json and only after that lists the folder as written. A share without a folder or a
 * share.json ends in a warning, while a picture that cannot be copied is merely left out.
 */
#include "platform/native/native_sharing.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "host/device/application.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "host/time/wall_clock.h"
#include "platform/native/data_files.h"
#include "platform/native/stand_in_overlay.h"
#include "platform/native/url_opener.h"

namespace platform {
namespace {

constexpr const char* kLogContext = "Share";
constexpr size_t kLabelLength = 32;

INativeSharing* chosenSharing = nullptr;

// Fixed width with the largest unit first, so names sort by time; five past seven in the morning
// ends in T070500Z.
std::string UtcStamp() {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(host::WallClock::Now());
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

INativeSharing& NativeSharing() {
  static DesktopNativeSharing desktop;
  return chosenSharing != nullptr ? *chosenSharing : desktop;
}

void UseNativeSharing(INativeSharing* sharing) { chosenSharing = sharing; }

std::filesystem::path DesktopNativeSharing::OutboxFolder() const {
  return settings_.outboxFolder.empty() ? host::Application::PersistentDataPath() / "outbox" : settings_.outboxFolder;
}

void DesktopNativeSharing::ShareImage(const std::filesystem::path& imagePath, const std::string& chooserTitle) {
  // The null text marks an image-only share, which share.json keeps apart from an empty text.
  WriteItem(nullptr, {}, chooserTitle, imagePath);
}

void DesktopNativeSharing::ShareText(const std::string& text, const std::string& subject,
                                     const std::string& chooserTitle,
                                     const std::optional<std::filesystem::path>& imagePath) {
  WriteItem(&text, subject, chooserTitle, imagePath);
}

std::filesystem::path DesktopNativeSharing::NewItemFolder(const std::string& label) {
  const std::filesystem::path outbox = OutboxFolder();
  const std::string stem = "share-" + UtcStamp() + "-";
  std::error_code ec;
  // A failure here needs no check of its own: create_directory below then fails too and reports
  // it.
  std::filesystem::create_directories(outbox, ec);
  // Another install may write into the same outbox; a folder made by create_directory
  // here is ours alone.
  for (;;) {
    // The number goes up with every try and is kept between calls, so two shares within one second
    // still get different names.
    const std::filesystem::path folder = outbox / (stem + std::to_string(++sequence_) + "-" + label);
    // False without an error means the folder already exists: if number 1 is taken, the loop goes
    // on to 2. A real error ends it with an empty path.
    if (std::filesystem::create_directory(folder, ec)) return folder;
    if (ec) return {};
  }
}

void DesktopNativeSharing::WriteItem(const std::string* text, const std::string& subject,
                                     const std::string& chooserTitle,
                                     const std::optional<std::filesystem::path>& imagePath) {
  // The subject names the folder if there is one, then the text, then the word "image".
  const std::string labelSource = !subject.empty() ? subject : text != nullptr ? *text : std::string("image");
  const std::filesystem::path folder = NewItemFolder(SafeFileName(labelSource.substr(0, kLabelLength), "share"));
  if (folder.empty()) {
    host::Log::Warning("Sharing failed: the outbox " + OutboxFolder().string() + " cannot be written.", kLogContext);
    return;
  }
  nlohmann::json item = {{"subject", subject}, {"chooserTitle", chooserTitle}};
  item["text"] = text != nullptr ? nlohmann::json(*text) : nlohmann::json(nullptr);
  item["image"] = nullptr;
  if (imagePath) {
    const std::string imageName = SafeFileName(imagePath->filename().string(), "image");
    std::error_code ec;
    std::filesystem::copy_file(*imagePath, folder / imageName, ec);
    if (ec) {
      host::Log::Warning("Sharing without the picture: " + imagePath->string() + " cannot be read.", kLogContext);
    } else {
      item["image"] = imageName;
    }
  }
  std::string error;
  // With the replace handler, invalid UTF-8 in a shared text becomes a replacement character; by
  // default dump would throw.
  if (!WriteFileAtomically(folder / "share.json", item.dump(2, ' ', false, nlohmann::json::error_handler_t::replace),
                           &error)) {
    host::Log::Warning("Sharing failed: " + error, kLogContext);
    return;
  }
  // Reached only once share.json is in place, so Written never lists a failed share, though its
  // folder may remain on disk.
  written_.push_back(folder);
  host::Log::Info("Shared into " + folder.string(), kLogContext);
  // The phone would open its share sheet; the player sees that the share went out.
  StandInOverlay::Shared().ShowNotice(host::Localization::Shared().Translate("StandIns/Shared"));
}

void DesktopNativeSharing::OpenReviewPage(bool mainStore) {
  if (settings_.reviewPageUrl.empty()) {
    host::Log::Info(std::string("Review page asked for (") + (mainStore ? "main" : "alternative") +
                        " store); no review address is set.",
                    kLogContext);
    // The phone would show its store's review page; the player sees where it would go.
    StandInOverlay::Shared().ShowNotice(host::Localization::Shared().Translate(
        mainStore ? "StandIns/OpeningReviewPage" : "StandIns/OpeningOtherReviewPage"));
    return;
  }
  UrlOpener().OpenUrl(settings_.reviewPageUrl);
}

}  // namespace platform
