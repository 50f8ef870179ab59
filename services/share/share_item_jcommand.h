#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/signals/jcommand.h"
#include "registry/types/share_items_to.h"

// Hands a share request to the phone's share sheet. A picture held in memory is first
// written to a file in the data folder under the request's name, which must be a bare
// file name; it is written as JPEG at quality 75 whatever its extension.
class ShareItemJCommand : public Morvane::Library::JSignal::JCommand<ShareItemsTO> {
 public:
  static constexpr const char* CHOOSER_TEXT = "";
  static constexpr int JpegQuality = 75;

  void Execute(ShareItemsTO request) override;

  // Shares handed to the share sheet in this process.
  static int SharesWritten() { return sharesWritten_; }
  static void ResetCount() { sharesWritten_ = 0; }

 private:
  // The file the picture of the request is in, or nothing when there is none.
  std::optional<std::filesystem::path> PicturePath() const;

  ShareItemsTO itemsToShare;
  static inline int sharesWritten_ = 0;
};
