#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The phone's share sheet and store review page. Neither answers: the game cannot tell
// whether the player shared or rated.
class INativeSharing {
 public:
  virtual ~INativeSharing() = default;
  virtual void ShareImage(const std::filesystem::path& imagePath, const std::string& chooserTitle) = 0;
  virtual void ShareText(const std::string& text, const std::string& subject, const std::string& chooserTitle,
                         const std::optional<std::filesystem::path>& imagePath) = 0;
  // `mainStore` picks the platform's own store over an alternative one.
  virtual void OpenReviewPage(bool mainStore) = 0;
};

// The desktop share sheet: each share becomes one folder in an outbox, holding "share.json"
// (text, subject, chooser title, image file name) and a copy of the image, so a developer
// or a test can see exactly what would have been shared. The review page is a web
// address opened through the URL opener.
class DesktopNativeSharing : public INativeSharing {
 public:
  struct Settings {
    // Empty: "outbox" in the application's data folder.
    std::filesystem::path outboxFolder;
    // The store's review page; empty: rating only logs.
    std::string reviewPageUrl;
  };

  DesktopNativeSharing() = default;
  explicit DesktopNativeSharing(Settings settings) : settings_(std::move(settings)) {}
  void Configure(Settings settings) { settings_ = std::move(settings); }

  void ShareImage(const std::filesystem::path& imagePath, const std::string& chooserTitle) override;
  void ShareText(const std::string& text, const std::string& subject, const std::string& chooserTitle,
                 const std::optional<std::filesystem::path>& imagePath) override;
  void OpenReviewPage(bool mainStore) override;

  std::filesystem::path OutboxFolder() const;
  // The folders written by this instance, oldest first.
  const std::vector<std::filesystem::path>& Written() const { return written_; }

 private:
  void WriteItem(const std::string* text, const std::string& subject, const std::string& chooserTitle,
                 const std::optional<std::filesystem::path>& imagePath);
  std::filesystem::path NewItemFolder(const std::string& label);

  Settings settings_;
  int sequence_ = 0;
  std::vector<std::filesystem::path> written_;
};

// The test fake: records every request.
class RecordingNativeSharing : public INativeSharing {
 public:
  struct Share {
    std::optional<std::string> text;  // nothing for an image-only share
    std::string subject;
    std::string chooserTitle;
    std::optional<std::filesystem::path> imagePath;
  };
  void ShareImage(const std::filesystem::path& imagePath, const std::string& chooserTitle) override {
    shares.push_back({std::nullopt, {}, chooserTitle, imagePath});
  }
  void ShareText(const std::string& text, const std::string& subject, const std::string& chooserTitle,
                 const std::optional<std::filesystem::path>& imagePath) override {
    shares.push_back({text, subject, chooserTitle, imagePath});
  }
  void OpenReviewPage(bool mainStore) override { reviewRequests.push_back(mainStore); }

  std::vector<Share> shares;
  std::vector<bool> reviewRequests;
};

INativeSharing& NativeSharing();
void UseNativeSharing(INativeSharing* sharing);

}  // namespace platform
