#pragma once

#include <memory>

#include "gameplay/session/loss_flow_services.h"
#include "host/capture/texture.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/util/event.h"
#include "core/singletons/singo.h"
#include "registry/types/game_over_type.h"

// Takes pictures of the whole screen at the end of a frame and keeps the last one until a
// new game starts.
class ScreenshotMakerr : public host::Component, public IShareScreenshotHolder {
 public:
  using Photo = std::shared_ptr<const host::Texture>;

  host::Event<Photo> OnScreenshotReady;
  bool detroyInsance = true;

  // Answered through OnScreenshotReady with the photo, or with nothing when no frame
  // could be read; with `destroyme` the object goes after the answer.
  void GetScreenshot(bool destroyme);
  void DestroyLastTakeTex() override { tex.reset(); }
  const Photo& LastTexture() const { return tex; }

 protected:
  void OnCreate() override;

 private:
  Photo tex;
};

// Takes a photo of the screen a moment after each loss, for the score share.
class GamePhotographer : public Singo<GamePhotographer> {
 public:
  float photoDelayMetaInf = 0.02f;
  float photoDelayMetaSup = 0.6f;

  // The photo of the last loss; nothing before it is taken or after a new game started.
  ScreenshotMakerr::Photo LastTakenPhoto() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnGameLost(GameOverType type);
  void OnPhoto(ScreenshotMakerr::Photo photo);

  host::Ref<ScreenshotMakerr> screenshotMaker;
  bool listening_ = false;
};
