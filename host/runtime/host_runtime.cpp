/*
 * Starts and stops the engine together with its services. The engine is built first because each
 * service takes a reference to it, and it is destroyed last for the same reason.
 */
#include "host/runtime/host_runtime.h"

#include "host/input/input.h"
#include "host/net/http_client.h"
#include "host/render/draw_list_collector.h"
#include "host/render/physics_2d.h"
#include "host/schedule/routine_runner.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween_service.h"

namespace host {

HostRuntime::HostRuntime(HostRuntimeOptions options)
    : engine_(std::make_unique<Engine>(options.engine)),
      input_(std::make_unique<Input>(*engine_)),
      physics_(std::make_unique<Physics2D>(*engine_)),
      scheduler_(std::make_unique<Scheduler>(*engine_)),
      routines_(std::make_unique<RoutineRunner>(*engine_)),
      tweens_(std::make_unique<TweenService>(*engine_)) {
  // The HTTP client is shared rather than owned, so the destructor takes it off the engine instead
  // of destroying it.
  engine_->AddService(FramePhase::Input, HttpClient::Shared());
  SetCollectDrawLists(options.collectDrawLists);
}

HostRuntime::~HostRuntime() {
  engine_->RemoveService(HttpClient::Shared());
  // The scene goes first: its components' destroy hooks still reach the services.
  engine_->GetScene().Clear();
  render_.reset();
  tweens_.reset();
  routines_.reset();
  scheduler_.reset();
  physics_.reset();
  input_.reset();
  engine_.reset();
}

void HostRuntime::SetCollectDrawLists(bool collect) {
  // Asking again while already collecting keeps the existing service; turning collection off
  // destroys it, so pointers from Render() do not survive that.
  if (collect && !render_) render_ = std::make_unique<RenderService>(*engine_);
  if (!collect) render_.reset();
}

}  // namespace host
