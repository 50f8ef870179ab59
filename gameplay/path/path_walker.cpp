/*
 * Advances a distance along the current piece every frame and moves the object to the curve point
 * there. StartWalking comes first, since it fills the buffer that the later steps read. The fixed
 * step only refreshes the speed scale, which the frame step multiplies in.
 */
#include "gameplay/path/path_walker.h"

#include "foundation/log/jlog.h"
#include "foundation/sound/sound_managers.h"
#include "gameplay/path/path_builder.h"
#include "gameplay/speed/game_speed_director.h"
#include "host/device/application.h"
#include "host/engine/engine.h"

void PathWalker::StartWalking(float speed) {
  _initialSpeed = speed;
  PathBuilder::me()->Initialize(_initialY);
  walking_ = true;
  paused_ = false;
  along_ = 0.0f;
  StartNextPath();
}

void PathWalker::StopWalking() {
  const bool wasWalking = walking_;
  walking_ = false;
  paused_ = false;
  // Only a stop that ends a walk rebuilds the path; a repeated call leaves the buffer alone.
  if (wasWalking) PathBuilder::me()->Initialize(PathBuilder::me()->InitialY());
}

void PathWalker::PauseWalking() {
  if (walking_) paused_ = true;
}

void PathWalker::ResumeWalking() {
  if (walking_) paused_ = false;
}

void PathWalker::StartNextPath() {
  const PathData& path = PathBuilder::me()->GetCurrentPath();
  JLog::Path([&path] { return "Started path " + path.PathName; });
  // A marker a developer hears at each new piece; development builds stand for the
  // authoring environment here.
  if (PathDevSound && host::Application::IsDevelopmentBuild()) {
    Morvane::Library::SoundSystem::Sounder::Fx().Play(PathDevSoundId);
  }
}

void PathWalker::OnPathCompleted() {
  PathBuilder::me()->BufferGoOn();
  StartNextPath();
}

void PathWalker::OnFixedStep() {
  if (!walking_) return;
  timeScale_ = GameSpeedDirector::SpeedScale;
  currentSpeed = CurrentSpeed = _initialSpeed * timeScale_;
}

void PathWalker::OnUpdate() {
  if (!walking_ || paused_) return;
  along_ += _initialSpeed * timeScale_ * host::Engine::Current().Time().DeltaTime();
  PathBuilder& builder = *PathBuilder::me();
  // Pieces with no length are never buffered, so this ends.
  while (builder.GetCurrentPath().Length > 0.0f && along_ >= builder.GetCurrentPath().Length) {
    // Subtracted before the buffer moves on, while the current piece is still the finished one: 12
    // along a piece of length 10 leaves 2 for the next.
    along_ -= builder.GetCurrentPath().Length;
    OnPathCompleted();
  }
  PlaceOnPath();
}

void PathWalker::PlaceOnPath() {
  const host::Vec3 p = PathBuilder::me()->GetCurrentPath().GetPointAlong(along_);
  host::Transform& t = GetTransform();
  // The curve is flat, so the object keeps its own z.
  t.SetPosition(host::Vec3(p.x, p.y, t.Position().z));
}
