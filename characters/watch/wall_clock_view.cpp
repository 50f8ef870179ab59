/*
 * Turns three hands to the local time. Each SetHands call takes the time since local midnight, has
 * AnglesAt convert it to degrees and applies them through Turn. A hand that is not set is skipped,
 * both here and when OnStart activates the hands.
 */
#include "characters/watch/wall_clock_view.h"

#include "host/math/quat.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "host/time/wall_clock.h"

namespace Kovra::Timex {

namespace {

void Turn(host::Transform* hand, float degrees) {
  if (hand != nullptr) hand->SetRotation(host::Quat::Euler({0, 0, degrees}));
}

void Activate(host::Transform* hand) {
  if (hand != nullptr) hand->Object().SetActive(true);
}

}  // namespace

WallClockView::HandAngles WallClockView::AnglesAt(std::chrono::milliseconds sinceMidnight) {
  using namespace std::chrono;
  // The remainder drops whole days, so 25:00 reads as 01:00.
  const hh_mm_ss<milliseconds> time{sinceMidnight % days{1}};
  const float hour = static_cast<float>(time.hours().count());
  const float minute = static_cast<float>(time.minutes().count());
  const float second = static_cast<float>(time.seconds().count());
  const float millisecond = static_cast<float>(time.subseconds().count());
  // Each hand adds the fraction from the next smaller unit, so it creeps instead of jumping:
  // 15:30:00 gives -465, -180 and 0 degrees. Hours run to 23, and -465 points the same way as
  // -105.
  return {(hour + minute / 60.0f) * -30.0f, (minute + second / 60.0f) * -6.0f,
          (second + millisecond / 1000.0f) * -6.0f};
}

void WallClockView::OnStart() {
  Activate(Big.Get());
  Activate(Small.Get());
  Activate(Red.Get());
}

void WallClockView::SetHands() {
  using namespace std::chrono;
  const auto local = host::WallClock::LocalNow();
  const auto sinceMidnight = duration_cast<milliseconds>(local - floor<days>(local));
  const HandAngles angles = AnglesAt(sinceMidnight);
  Turn(Small.Get(), angles.hour);
  Turn(Big.Get(), angles.minute);
  Turn(Red.Get(), angles.second);
}

}  // namespace Kovra::Timex
