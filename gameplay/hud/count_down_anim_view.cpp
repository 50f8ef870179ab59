/*
 * Plays 3, 2, 1 from a clock in elapsed_, negative when idle. DoAnimation resets the state and
 * stores the callback; OnUpdate then works out digit and scale from the time alone, without
 * tweens.
 */
#include "gameplay/hud/count_down_anim_view.h"

#include "registry/pg_sig.h"
#include "foundation/sound/sound_managers.h"
#include "host/tween/ease.h"
#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_text.h"

void CountDownAnimView::OnCreate() { pgSIG::UI().DoCountDownAnim.AddListener<&CountDownAnimView::OnCountDown>(this); }

void CountDownAnimView::OnDestroy() {
  pgSIG::UI().DoCountDownAnim.RemoveListener<&CountDownAnimView::OnCountDown>(this);
}

void CountDownAnimView::SetText(std::string text) {
  text_ = std::move(text);
  // The text is stored before this check, so Text() follows the countdown even without a child to
  // draw it.
  if (Object().ChildCount() == 0) return;
  if (auto* text = Object().Child(0).GetComponent<host::UIText>()) text->SetText(text_);
}

void CountDownAnimView::SetScale(float scale) {
  if (Object().ChildCount() > 0) Object().Child(0).GetTransform().SetLocalScale(host::Vec3(scale, scale, scale));
}

void CountDownAnimView::DoAnimation(std::function<void()> onComplete, CountDownColor color) {
  // Zero scale hides the digit until the initial delay has passed.
  SetScale(0.0f);
  if (Object().ChildCount() > 0) {
    if (auto* text = Object().Child(0).GetComponent<host::UIText>()) {
      text->SetColor(color == CountDownColor::Blue ? BlueColor : host::Color(1, 1, 1, 1));
    }
  }
  // A countdown asked while one runs takes over; the earlier caller is still told.
  if (onComplete_) std::exchange(onComplete_, nullptr)();
  onComplete_ = std::move(onComplete);
  elapsed_ = 0.0f;
  shownDigit_ = 0;
}

// Each digit pops in to PopInScale and out to PopOutScale; the last pops out to nothing.
void CountDownAnimView::OnUpdate() {
  if (elapsed_ < 0.0f) return;
  elapsed_ += host::Engine::Current().Time().DeltaTime();
  const float t = elapsed_ - InitialDelay;
  if (t < 0.0f) return;
  const float digitTime = PopInTime + PopOutTime;
  // A digit lasts 0.3 + 0.4 = 0.7 s by default. At t = 1.5 the index is 2, so "1" shows, 0.1 s
  // into its pop-in; at 2.1 the countdown is over.
  const int digit = static_cast<int>(t / digitTime);
  if (digit >= 3) {
    SetScale(0.0f);
    SetText("");
    // The clock goes idle and the callback is moved out before it is called, so a callback that
    // starts a new countdown isn't undone.
    elapsed_ = -1.0f;
    if (onComplete_) std::exchange(onComplete_, nullptr)();
    return;
  }
  // Sets the text and ticks once per digit; a long frame that jumps over a digit skips its tick as
  // well.
  if (digit + 1 > shownDigit_) {
    shownDigit_ = digit + 1;
    SetText(std::to_string(3 - digit));
    Morvane::Library::SoundSystem::Sounder::Fx().Play(TickSound);
  }
  const float within = t - static_cast<float>(digit) * digitTime;
  // The first digit grows from nothing, the others from the scale where the one before ended.
  const float from = digit == 0 ? 0.0f : PopOutScale;
  if (within < PopInTime) {
    const host::Ease in = digit == 0 ? host::Ease::OutExpo : host::Ease::OutQuad;
    SetScale(from + (PopInScale - from) * host::EaseValue(in, within / PopInTime));
  } else {
    const float to = digit == 2 ? 0.0f : PopOutScale;
    const host::Ease out = digit == 2 ? host::Ease::InExpo : host::kDefaultEase;
    SetScale(PopInScale + (to - PopInScale) * host::EaseValue(out, (within - PopInTime) / PopOutTime));
  }
}
