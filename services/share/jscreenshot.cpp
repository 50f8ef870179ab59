/*
 * Renders one scene object through one camera into an offscreen texture and gives the result to a
 * stored callback. The draw waits in a routine for the end of the frame or, when there is no
 * runner, happens before TakeScreenshot returns, so callers must be ready for an immediate answer.
 */
#include "services/share/jscreenshot.h"

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/schedule/routine_runner.h"

void JScreenshot::TakeScreenshot(Callback callback) {
  onComplete = std::move(callback);
  if (pending_) return;
  pending_ = true;
  host::Engine* engine = host::Engine::TryCurrent();
  host::RoutineRunner* runner = engine != nullptr ? host::RoutineRunner::TryOf(*engine) : nullptr;
  if (runner != nullptr) {
    runner->StartRoutine(this, DrawAtEndOfFrame());
  } else {
    Draw();
  }
}

host::Routine JScreenshot::DrawAtEndOfFrame() {
  co_await host::EndOfFrame{};
  Draw();
}

void JScreenshot::Draw() {
  // Cleared before the callback runs, so a screenshot asked for from inside it starts a new draw.
  pending_ = false;
  Picture picture;
  if (host::SceneObject* area = screenshotArea.Get()) {
    // Made at the first draw and kept, so later changes to textureWidth or textureHeight have no
    // effect.
    if (!screenshotRenderTex) screenshotRenderTex = std::make_unique<host::RenderTexture>(textureWidth, textureHeight);
    area->SetActive(true);
    if (screenshotRenderTex->Render(*area, screenshotCam.Get())) picture = screenshotRenderTex->Picture();
    area->SetActive(false);
  } else {
    host::Log::Warning("No screenshot area to draw", Name());
  }
  // Taken out of the member before the call; otherwise clearing it afterwards would wipe a
  // callback stored by a new request made inside this one.
  Callback callback = std::move(onComplete);
  onComplete = nullptr;
  if (callback) callback(std::move(picture));
}
