#pragma once

#include <functional>

#include "registry/types/count_down_color.h"
#include "host/math/color.h"
#include "host/scene/component.h"

// The 3-2-1 countdown before play resumes; its completion is called once it has ended.
// The digits are the UI text of its first child, drawn over the pause's dimming.
class CountDownAnimView : public host::Component {
 public:
  static constexpr int32_t TickSound = 202;

  float InitialDelay = 0.18f;
  float PopInScale = 1.2f;
  float PopOutScale = 0.95f;
  float PopInTime = 0.3f;
  float PopOutTime = 0.4f;
  host::Color BlueColor{0.2353f, 0.2235f, 0.4588f, 1.0f};

  void DoAnimation(std::function<void()> onComplete, CountDownColor color);
  bool IsRunning() const { return elapsed_ >= 0.0f; }
  const std::string& Text() const { return text_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnCountDown(std::function<void()> onComplete, CountDownColor color) { DoAnimation(std::move(onComplete), color); }
  void SetText(std::string text);
  void SetScale(float scale);

  std::function<void()> onComplete_;
  std::string text_;
  float elapsed_ = -1.0f;
  int shownDigit_ = 0;
};
