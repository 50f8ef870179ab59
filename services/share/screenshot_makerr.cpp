/*
 * Captures the frame on request and, after a lost game, does so by itself after a short random
 * wait. GamePhotographer uses the ScreenshotMakerr on its own object: it subscribes to the ready
 * event just before asking for the capture and unsubscribes when the answer comes. The photo stays
 * in the maker's tex, where LastTakenPhoto reads it.
 */
#include "services/share/screenshot_makerr.h"

#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "host/capture/frame_capture.h"
#include "host/engine/engine.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/schedule/scheduler.h"
#include "host/util/random.h"

namespace {

using PhotoHandler = host::Delegate<void(ScreenshotMakerr::Photo)>;

}  // namespace

void ScreenshotMakerr::OnCreate() {
  Morvane::Library::Keeper::Keeper::Push<ScreenshotMakerr>(this);
  Morvane::Library::Keeper::Keeper::PushAs<IShareScreenshotHolder>(this);
}

void ScreenshotMakerr::GetScreenshot(bool destroyme) {
  // Kept in a member and read when the frame arrives, so with two requests waiting the later
  // choice holds for both.
  detroyInsance = destroyme;
  host::FrameCapture::Shared().Request([life = Life(), this](std::shared_ptr<const host::Texture> frame) {
    // The frame arrives later, when this object may be gone; no member may be touched before this
    // check.
    if (!life.Alive()) return;
    tex = std::move(frame);
    // Raised before the object is destroyed, so listeners can still use it. A failed capture also
    // lands here, with an empty tex that replaces the earlier photo.
    OnScreenshotReady.Raise(tex);
    if (detroyInsance) GetScene().Destroy(Object());
  });
}

ScreenshotMakerr::Photo GamePhotographer::LastTakenPhoto() const {
  return screenshotMaker != nullptr ? screenshotMaker->LastTexture() : nullptr;
}

void GamePhotographer::OnCreate() {
  Singo<GamePhotographer>::OnCreate();
  screenshotMaker = GetComponent<ScreenshotMakerr>();
  pgSIG::GP().GameLost.AddListener<&GamePhotographer::OnGameLost>(this);
  listening_ = true;
}

void GamePhotographer::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  pgSIG::GP().GameLost.RemoveListener<&GamePhotographer::OnGameLost>(this);
  // A capture may still be unanswered at this point; without the removal the maker would keep a
  // handler bound to a destroyed object.
  if (screenshotMaker != nullptr) screenshotMaker->OnScreenshotReady.Remove(PhotoHandler::Bind<&GamePhotographer::OnPhoto>(this));
}

void GamePhotographer::OnGameLost(GameOverType /*type*/) {
  if (screenshotMaker == nullptr) return;
  // A random point between the two bounds: with 0.02 and 0.6, a draw of 0.5 gives 0.02 + 0.5 *
  // 0.58 = 0.31 seconds.
  const float delay = photoDelayMetaInf + host::Random::Shared().Value01() * (photoDelayMetaSup - photoDelayMetaInf);
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  if (scheduler == nullptr) return;
  scheduler->After(
      delay,
      [this] {
        screenshotMaker->OnScreenshotReady.Add(PhotoHandler::Bind<&GamePhotographer::OnPhoto>(this));
        screenshotMaker->GetScreenshot(false);
      },
      this);
}

void GamePhotographer::OnPhoto(ScreenshotMakerr::Photo /*photo*/) {
  // The photo needs no handling, as the maker has already stored it. Unsubscribing here keeps
  // handlers from piling up from one loss to the next.
  screenshotMaker->OnScreenshotReady.Remove(PhotoHandler::Bind<&GamePhotographer::OnPhoto>(this));
}
