/*
 * Packs a share request as a kind plus four payload fields. The public setters all go through Set,
 * which rewrites the kind and every field together, and each getter checks the kind through Is
 * before it returns its field. A reader should therefore look at SharingItem first and ask only
 * for what that kind carries.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "host/log/log.h"

namespace host {
class Texture;
}

// One share request: a text, a picture (in memory or as a file) or both. Each setter
// sets the kind and the fields that kind uses; a getter asked for a field the kind does
// not carry warns and answers empty.
class ShareItemsTO {
 public:
  enum class SharingItems : int32_t {
    OnlyTexture = 0,
    OnlyImage = 1,
    OnlyMessage = 2,
    TextureAndMessage = 3,
    ImageAndMessage = 4,
  };
  using Texture = std::shared_ptr<const host::Texture>;

  // A fresh request counts as a text with an empty message, so GetMessageToShare answers empty
  // without a warning.
  SharingItems SharingItem = SharingItems::OnlyMessage;

  void ShareOnlyTexture(Texture image, std::string imageName) {
    Set(SharingItems::OnlyTexture, std::move(image), std::move(imageName), {}, {});
  }
  void ShareOnlyImage(std::string imagePath) {
    Set(SharingItems::OnlyImage, {}, {}, std::move(imagePath), {});
  }
  void ShareOnlyText(std::string message) {
    Set(SharingItems::OnlyMessage, {}, {}, {}, std::move(message));
  }
  void ShareTextureAndText(Texture image, std::string imageName, std::string message) {
    Set(SharingItems::TextureAndMessage, std::move(image), std::move(imageName), {},
        std::move(message));
  }
  void ShareImageAndText(std::string imagePath, std::string message) {
    Set(SharingItems::ImageAndMessage, {}, {}, std::move(imagePath), std::move(message));
  }

  // The check is on the kind, not the content: an empty message passed to a setter comes back
  // empty and unwarned.
  std::string GetMessageToShare() const {
    if (Is(SharingItems::OnlyMessage, SharingItems::TextureAndMessage, SharingItems::ImageAndMessage)) {
      return messageToShare;
    }
    host::Log::Warning("Non è stata settato alcun messaggio da sharare");
    return {};
  }
  // Only the texture kinds have a name; the image kinds are known by their path.
  std::string GetImageNameToShare() const {
    if (Is(SharingItems::OnlyTexture, SharingItems::TextureAndMessage)) return imageName;
    host::Log::Warning("Non è stata settata alcuna texture da sharare");
    return {};
  }
  std::string GetImagePathToShare() const {
    if (Is(SharingItems::OnlyImage, SharingItems::ImageAndMessage)) return imagePath;
    host::Log::Warning("Non è stata settata alcuna immagine da sharare");
    return {};
  }
  Texture GetTextureToShare() const {
    if (Is(SharingItems::OnlyTexture, SharingItems::TextureAndMessage)) return imageToShare;
    host::Log::Warning("Non è stata settata alcuna texture da sharare");
    return {};
  }

 private:
  // True when the current kind equals at least one of those listed.
  template <class... Kinds>
  bool Is(Kinds... kinds) const {
    return ((SharingItem == kinds) || ...);
  }

  // Overwriting the unused fields with empty values drops what an earlier setter left:
  // ShareOnlyImage after ShareTextureAndText releases this request's hold on the texture and
  // clears the name and message.
  void Set(SharingItems kind, Texture image, std::string name, std::string path,
           std::string message) {
    SharingItem = kind;
    imageToShare = std::move(image);
    imageName = std::move(name);
    imagePath = std::move(path);
    messageToShare = std::move(message);
  }

  Texture imageToShare;
  std::string imageName;
  std::string imagePath;
  std::string messageToShare;
};
