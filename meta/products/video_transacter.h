#pragma once

#include <cstdint>
#include <functional>

#include "host/scene/component.h"

// Pays products with rewarded videos. One payment at a time: a request while one is
// pending is refused at once. Each payment is tied to the video shown for it, so only
// that video's one result delivers it or not; results of other videos are dropped.
class VideoTransacter : public host::Component {
 public:
  using ResultCallback = std::function<void(bool)>;

  // The callback is called exactly once: false at once when there is no video, the product
  // is unknown or a payment is pending; otherwise with the video's result, true after the
  // product was delivered.
  void PurchaseByVideo(int32_t idProduct, ResultCallback callback);
  bool IsPending() const { return rewardProductId != 0; }

  int32_t rewardProductId = 0;
  ResultCallback onResultCallback;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void VideoWatched();
  void VideoNotWatched();
  void Finish(bool watched);
  static void Report(bool available, bool watched, int32_t productId);

  uint64_t pendingVideo = 0;
};
