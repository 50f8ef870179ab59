#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The thin front over the phone's share sheet. Nothing answers: the game cannot tell
// whether the player shared.
class GlobalSharetor {
 public:
  GlobalSharetor() = delete;

  static void ShareImage(const std::filesystem::path& pathToImage, const std::string& chooserText);
  static void ShareText(const std::string& text, const std::string& chooserText);
  static void ShareImageAndText(const std::filesystem::path& pathToImage, const std::string& text,
                                const std::string& chooserText);
  // The text with its subject and title, and the picture when there is one.
  static void ShareImageAndTextAndroid(const std::string& text, const std::string& subject,
                                       const std::string& chooserText,
                                       const std::optional<std::filesystem::path>& pathToImage);

 private:
  static void ShareOnlyImageAndroid(const std::filesystem::path& pathToImage, const std::string& chooserText);
};
