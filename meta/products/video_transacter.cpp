#include "meta/products/video_transacter.h"

#include <string>
#include <utility>

#include "registry/pg_sig.h"
#include "foundation/analytics/tracy.h"
#include "foundation/store/jdata.h"
#include "host/log/log.h"
#include "host/store/store_hold.h"
#include "meta/products/product_bij.h"
#include "meta/video/rideo_provider.h"

void VideoTransacter::OnCreate() {
  pgSIG::Pennox().PurchaseProductByVideo.AddListener<&VideoTransacter::PurchaseByVideo>(this);
  RideoProvider::Instance().VideoWatched().Add(host::Delegate<void()>::Bind<&VideoTransacter::VideoWatched>(this));
  RideoProvider::Instance().VideoNotWatched().Add(
      host::Delegate<void()>::Bind<&VideoTransacter::VideoNotWatched>(this));
}

void VideoTransacter::OnDestroy() {
  pgSIG::Pennox().PurchaseProductByVideo.RemoveListener<&VideoTransacter::PurchaseByVideo>(this);
  RideoProvider::Instance().VideoWatched().Remove(host::Delegate<void()>::Bind<&VideoTransacter::VideoWatched>(this));
  RideoProvider::Instance().VideoNotWatched().Remove(
      host::Delegate<void()>::Bind<&VideoTransacter::VideoNotWatched>(this));
}

void VideoTransacter::PurchaseByVideo(int32_t idProduct, ResultCallback callback) {
  auto refuse = [&callback] {
    if (callback) callback(false);
  };
  if (IsPending()) {
    host::Log::Warning("A video payment for product " + std::to_string(rewardProductId) +
                       " is still pending; product " + std::to_string(idProduct) + " is refused");
    refuse();
    return;
  }
  // Nobody watches a video for a product that cannot be delivered.
  if (ProductBij::GetProductFromId(idProduct) == nullptr) {
    refuse();
    return;
  }
  if (!RideoProvider::Instance().IsVideoAvailable()) {
    refuse();
    Report(false, false, rewardProductId);
    return;
  }
  rewardProductId = idProduct;
  onResultCallback = std::move(callback);
  // A show may answer before it returns; the number is the one the front is about to give.
  pendingVideo = RideoProvider::Instance().ShownVideo() + 1;
  RideoProvider::Instance().ShowRewardedVideo();
}

void VideoTransacter::VideoWatched() { Finish(true); }
void VideoTransacter::VideoNotWatched() { Finish(false); }

void VideoTransacter::Finish(bool watched) {
  if (!IsPending() || RideoProvider::Instance().AnsweredVideo() != pendingVideo) {
    // A video shown for someone else, or the late word of an earlier one: it pays nothing.
    host::Log::Warning("A video result came for no pending payment (pending product " +
                       std::to_string(rewardProductId) + "); it is ignored");
    return;
  }
  // Cleared first, so the caller's handling may start the next payment.
  const int32_t product = std::exchange(rewardProductId, 0);
  ResultCallback callback = std::exchange(onResultCallback, nullptr);
  pendingVideo = 0;
  // The coins a video pays and what the caller stores for it reach the disk together, and
  // at once: a watched video is not watched again after a crash.
  host::StoreHold hold;
  const bool delivered = watched && ProductDeliverer::Deliver(product);
  if (callback) callback(delivered);
  if (delivered) Morvane::Persistency::JData::CommitChanges();
  Report(true, watched, product);
}

void VideoTransacter::Report(bool available, bool watched, int32_t productId) {
  const std::string id = std::to_string(productId);
  Morvane::Library::Tracy::Log("Rewared Video Requested", {"Video req'd available", available ? "True" : "False",
                                                           "Video req'd watched", watched ? "True" : "False",
                                                           "ProductId bought", id});
}
