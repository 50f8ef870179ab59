/*
 * Reduces a share request to at most one picture file and one message, then makes the matching
 * share sheet call. Execute stores the request first because PicturePath reads it from the member.
 * When no file results, a picture-only request ends without a share, while one with a message goes
 * on as text.
 */
#include "services/share/share_item_jcommand.h"

#include "host/backend/image_file.h"
#include "host/capture/texture.h"
#include "host/log/log.h"
#include "host/device/application.h"
#include "services/share/global_sharetor.h"

namespace {

using Kind = ShareItemsTO::SharingItems;

}  // namespace

std::optional<std::filesystem::path> ShareItemJCommand::PicturePath() const {
  // These two kinds bring a path of their own, which is handed on unchanged; the name check and
  // JPEG writing below concern pictures held in memory.
  if (itemsToShare.SharingItem == Kind::OnlyImage || itemsToShare.SharingItem == Kind::ImageAndMessage) {
    const std::string path = itemsToShare.GetImagePathToShare();
    if (path.empty()) return std::nullopt;
    return std::filesystem::path(path);
  }
  const ShareItemsTO::Texture texture = itemsToShare.GetTextureToShare();
  if (!texture) {
    host::Log::Warning("A share asked for a picture that is not there: the text alone is shared");
    return std::nullopt;
  }
  // A name with folders in it (or "..") could write anywhere: only a bare name is taken.
  const std::string name = itemsToShare.GetImageNameToShare();
  const std::filesystem::path bare = std::filesystem::path(name).filename();
  // "card.png" equals its own last part and passes; "a/card.png" shrinks to "card.png" and is
  // refused. "." and ".." equal their own last part too, so they need separate tests.
  if (name.empty() || bare.string() != name || bare == "." || bare == "..") {
    host::Log::Warning("A share picture's name must be a bare file name; not written: " + name.substr(0, 100));
    return std::nullopt;
  }
  // The same name gives the same file each time, so pictures that must exist side by side need
  // different names.
  const std::filesystem::path file = host::Application::PersistentDataPath() / bare;
  // The share sheets take the picture as a photo: JPEG whatever the name ends with.
  if (!host::SaveJpeg(texture->Image(), file, JpegQuality)) return std::nullopt;
  return file;
}

void ShareItemJCommand::Execute(ShareItemsTO request) {
  itemsToShare = std::move(request);
  switch (itemsToShare.SharingItem) {
    case Kind::OnlyTexture:
    case Kind::OnlyImage:
      // Without a file nothing reaches the share sheet, and the count stays as it was.
      if (const auto picture = PicturePath()) {
        GlobalSharetor::ShareImage(*picture, CHOOSER_TEXT);
        ++sharesWritten_;
      }
      break;
    case Kind::OnlyMessage:
      GlobalSharetor::ShareText(itemsToShare.GetMessageToShare(), CHOOSER_TEXT);
      ++sharesWritten_;
      break;
    case Kind::TextureAndMessage:
    case Kind::ImageAndMessage:
      if (const auto picture = PicturePath()) {
        GlobalSharetor::ShareImageAndText(*picture, itemsToShare.GetMessageToShare(), CHOOSER_TEXT);
      } else {
        GlobalSharetor::ShareText(itemsToShare.GetMessageToShare(), CHOOSER_TEXT);
      }
      // Counted on both branches, since the message goes out with or without the picture.
      ++sharesWritten_;
      break;
  }
}
