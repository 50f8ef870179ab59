/*
 * Holds two components of the watch skin. One disables the clock view when the puff signal fires
 * and has Waller call back to enable it; it listens only between OnEnable and OnDisable. The other
 * records the colour of each image under ClockSprite once and multiplies that record by each tint.
 */
#include "characters/watch/the_watch_views.h"

#include "characters/watch/wall_clock_view.h"
#include "registry/pg_sig.h"
#include "foundation/waller/waller.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_image.h"
#include "host/util/delegate.h"

namespace {

// The character's loss animation, erected from the burst until it is over.
constexpr int32_t kLossAnimation = 264001;

}  // namespace

void TheWatchCharClockView::OnCreate() {
  if (wallClockView == nullptr) wallClockView = GetComponent<Kovra::Timex::WallClockView>();
}

void TheWatchCharClockView::OnEnable() {
  pgSIG::GP().PlayCharAnimPuff.AddListener<&TheWatchCharClockView::DisableClockOnLose>(this);
}

void TheWatchCharClockView::OnDisable() {
  pgSIG::GP().PlayCharAnimPuff.RemoveListener<&TheWatchCharClockView::DisableClockOnLose>(this);
}

void TheWatchCharClockView::DisableClockOnLose() {
  if (wallClockView != nullptr) wallClockView->SetEnabled(false);
  Morvane::Library::Waller::WaitForThinWall(
      kLossAnimation, host::Delegate<void()>::Bind<&TheWatchCharClockView::enableWallClockView>(this));
}

void TheWatchCharClockView::enableWallClockView() {
  if (wallClockView != nullptr) wallClockView->SetEnabled(true);
}

void CharTheWatchView::Grab() {
  // A second recording would take tinted colours for the originals, so a filled list ends the
  // call. With ClockSprite null nothing is recorded, and the next Tint tries again.
  if (!watchSprites.empty() || ClockSprite == nullptr) return;
  std::vector<host::UIImage*> images;
  ClockSprite->GetComponentsInChildren(images, /*includeInactive=*/true);
  for (host::UIImage* image : images) watchSprites.push_back({image, image->GetColor()});
}

void CharTheWatchView::Tint(host::Color tint) {
  // A tint may arrive before OnCreate has run, so the colours are recorded here if they are still
  // missing.
  Grab();
  for (const WatchSprite& sprite : watchSprites) sprite.image->SetColor(sprite.own * tint);
}
