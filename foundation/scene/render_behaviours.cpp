/*
 * Small display components driven by the host's lifecycle calls, plus a viewport test. The blinker
 * is the one with running state: an optional job exists from start to stop, carries the countdown
 * and the pause flag, and is advanced by the per-frame update.
 */
#include "foundation/scene/render_behaviours.h"

#include "host/errors/exceptions.h"
#include "host/engine/engine.h"
#include "host/math/quat.h"
#include "host/render/renderer.h"
#include "host/scene/transform.h"

void SortingRenderLayerChanger::Apply() {
  if (auto* renderer = GetComponent<host::Renderer>()) {
    renderer->SetSortingLayerName(sortingLayer);
    renderer->SetSortingOrder(orderInLayer);
  }
}

void LookAtCamera::OnStart() {
  if (lookOnlyOnAwake) Look();
}

void LookAtCamera::OnUpdate() {
  if (!lookOnlyOnAwake) Look();
}

void LookAtCamera::Look() {
  // A reference that is unset or whose camera is gone falls back to the main camera.
  host::Camera* camera = lookAtCamera ? lookAtCamera.Get() : host::Camera::Main();
  if (camera == nullptr) return;
  const host::Vec3 toCamera = camera->GetTransform().Position() - GetTransform().Position();
  GetTransform().SetRotation(host::Quat::LookRotation(toCamera));
}

bool CameraUtils::IsPointVisible(host::Vec3 worldPosition) {
  const host::Camera* camera = host::Camera::Main();
  if (camera == nullptr) return false;
  const host::Vec3 viewport = camera->WorldToViewportPoint(worldPosition);
  return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

void SpriteBlinker::OnCreate() {
  if (blinkColors.empty()) throw System::InvalidOperationException("Set alteast one color");
  // The sprite must be found before StartBlinking, which paints the first colour immediately.
  mySprite = GetComponent<host::SpriteRenderer>();
  if (playOnAwake) StartBlinking();
}

void SpriteBlinker::StartBlinking() {
  colorsCircleList.emplace(blinkColors);
  // ActualBlink writes to the job, so it has to exist before that call.
  job_ = Job{};
  ActualBlink();
}

void SpriteBlinker::StopBlinking() { job_.reset(); }

void SpriteBlinker::PauseBlinking() {
  // Pausing leaves the countdown as it is, so resuming waits out the rest of the interval.
  if (job_ && !job_->paused) job_->paused = true;
}

void SpriteBlinker::ResumeBlinking() {
  if (job_ && job_->paused) job_->paused = false;
}

void SpriteBlinker::OnUpdate() {
  if (!job_ || job_->paused) return;
  job_->secondsToNextRun -= host::Engine::Current().Time().DeltaTime();
  // A rate of zero or less would run without end inside one frame; run once per frame.
  while (job_ && job_->secondsToNextRun <= 0.0f) {
    // A long frame catches up: at a rate of 0.5 with 0.5 left, a 1.2 second frame gives -0.7, then
    // -0.2 and 0.3 after two runs.
    ActualBlink();
    if (blinkRate <= 0.0f) break;
  }
}

void SpriteBlinker::ActualBlink() {
  if (mySprite) mySprite->SetColor(colorsCircleList->GetSelectedElement());
  colorsCircleList->GoClockwise(1);
  job_->secondsToNextRun += blinkRate > 0.0f ? blinkRate : 0.0f;
}
