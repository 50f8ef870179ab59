#pragma once

namespace host {

// The standard easing shapes. "In" starts slow, "Out" ends slow, "InOut" does both.
// Back and elastic overshoot the [0, 1] range on purpose; everything starts at 0 and
// ends at 1.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What a tween uses when it is given no ease: a quick start that settles gently, which
// suits the pops, slides and fades the screens do.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of t in [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace host
