/*
 * Passes each share straight on to the platform's native sharing object and keeps nothing between
 * calls. Shares with a text meet in one helper that takes the picture as an optional, while a
 * picture alone goes by a call of its own.
 */
#include "services/share/global_sharetor.h"

#include "platform/native/native_sharing.h"

void GlobalSharetor::ShareImage(const std::filesystem::path& pathToImage, const std::string& chooserText) {
  ShareOnlyImageAndroid(pathToImage, chooserText);
}

void GlobalSharetor::ShareText(const std::string& text, const std::string& chooserText) {
  // The nullopt, not an empty path, is what marks a share without a picture.
  ShareImageAndTextAndroid(text, "", chooserText, std::nullopt);
}

void GlobalSharetor::ShareImageAndText(const std::filesystem::path& pathToImage, const std::string& text,
                                       const std::string& chooserText) {
  // The path becomes a filled optional here even when it is empty, so callers without a picture
  // belong in ShareText.
  ShareImageAndTextAndroid(text, "", chooserText, pathToImage);
}

void GlobalSharetor::ShareImageAndTextAndroid(const std::string& text, const std::string& subject,
                                              const std::string& chooserText,
                                              const std::optional<std::filesystem::path>& pathToImage) {
  platform::NativeSharing().ShareText(text, subject, chooserText, pathToImage);
}

void GlobalSharetor::ShareOnlyImageAndroid(const std::filesystem::path& pathToImage, const std::string& chooserText) {
  platform::NativeSharing().ShareImage(pathToImage, chooserText);
}
