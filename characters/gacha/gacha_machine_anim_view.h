#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/actions/callback_chain.h"
#include "registry/types/id_character.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/render/clip_animator.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/tween/ease.h"
#include "host/tween/tween.h"
#include "host/util/random.h"
#include "host/schedule/scheduler.h"

namespace host {
class ParticleSystem;
class RectTransform;
class SceneObject;
class UIImage;
class UIText;
}  // namespace host

class CharUIView;

// One step of the machine's print.
class IGachaMachineAnim {
 public:
  virtual ~IGachaMachineAnim() = default;
  virtual void Initialize() = 0;
  virtual void Play(std::function<void()> onComplete) = 0;
};

// Places the prize and runs the start, print and grant steps in turn under the print's
// animation wall.
class GachaMachineAnimView : public host::Component {
 public:
  static constexpr int32_t PrintAnimation = 264052;
  static constexpr int PRIZE_CHILD_INDEX = 0;
  static constexpr float PRIZE_DEFAULT_SCALE = 0.5f;
  // How long past its expected end the wall may stand before the print is given up on.
  static constexpr float WallMarginSeconds = 3.0f;

  host::Ref<host::RectTransform> PrizePH;
  IDCharacter prizeTest = IDCharacter::Default;
  bool startPrinting = false;

  void Initialize();
  void Print(IDCharacter prize);
  bool Printing() const { return printing; }
  CharUIView* Prize() const;
  // The start, the print and the grant with its enter clip, from the buy.
  float ExpectedSeconds() const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void EndPrint(uint64_t serial, bool timedOut);

  host::Vec3 initialPhPostion{};
  std::vector<host::Ref<host::Component>> steps;  // start, print, grant
  bool printing = false;
  uint64_t printSerial = 0;
  host::ScheduledCall watchdog;
  Morvane::Library::Actions::CallbackChain printChain;
};

// The start: the machine shakes while eight lights chase across it.
class GachaStartingAnimView : public host::Component, public IGachaMachineAnim {
 public:
  enum class LightStyle : int32_t { Normal = 0, Random = 1, Inverse = 2, SuperCar = 3, RandomBetweenAll = 4 };
  static constexpr int MAX_SX_LIGHTS = 8;

  float startingDuration = 1;
  float strength = 13;
  int vibrato = 9;
  host::Ref<host::SceneObject> FatherLightSet;
  LightStyle currentLightVisualMode = LightStyle::Normal;

  void Initialize() override;
  void Play(std::function<void()> onComplete) override;

  // Which light comes on when: (light, seconds after the start).
  std::vector<std::pair<int, float>> LightOrder(LightStyle style, float step);
  LightStyle LastPlayedStyle() const { return lastStyle; }

 private:
  std::vector<host::Ref<host::SceneObject>> LightSet;
  int LightIndexSet[MAX_SX_LIGHTS]{0, 1, 2, 3, 4, 5, 6, 7};
  // Its own source, seeded like the shared one, so a seeded run shows the same lights
  // without shifting the draws of everything else.
  host::Random random{LightsSeed()};
  static uint32_t LightsSeed();
  LightStyle lastStyle = LightStyle::Normal;
};

// The print: the pen comes down, strokes side to side while the prize grows from the
// bottom up, and goes back up.
class GachaPrintingAnimView : public host::Component, public IGachaMachineAnim {
 public:
  static constexpr int MAX_DX_LIGHTS = 2;
  static constexpr float BLINK_DURATION = 0.3f;
  static constexpr float HorPenPosTimePerc = 0.3f;

  host::Ref<host::Transform> Pen;
  host::Ref<host::Transform> PenLeftBound;
  host::Ref<host::Transform> PenRightBound;
  host::Ref<host::Transform> PenDownBound;
  // The print spray, run for most of the strokes.
  host::Ref<host::ParticleSystem> PenPrintParticle;
  host::Ref<host::SceneObject> WorkingLightSet;
  host::Ref<host::RectTransform> PrizePH;
  float printDuration = 3;
  float initTimePerc = 0.3f;
  float finalizeTimePerc = 0.1f;
  int printSteps = 18;
  float particlePrintPerc = 0.9f;

  void Initialize() override;
  void Play(std::function<void()> onComplete) override;

  // The x each stroke goes to, in order.
  static std::vector<float> StrokeTargets(int steps, float left, float center, float right);
  static int BlinkCount(int steps, float step);

 private:
  void PenDescent(float time);
  void Strokes(float step, float extrude);
  void PenReturn(float time);

  float leftX = 0, centerX = 0, centerY = 0, rightX = 0, downY = 0;
  host::Ref<CharUIView> _charView;
  std::vector<host::Ref<host::SceneObject>> LightSet;
};

// The grant: the prize becomes the worn character, the pedestal throws it out, a flash
// hides the machine and the prize comes back alone with its name.
class GachaGrantingAnimView : public host::Component, public IGachaMachineAnim, public host::AnimationEventReceiver {
 public:
  host::Ref<host::Transform> Pen;
  host::Ref<host::Transform> MachineBody;
  host::Ref<host::Transform> Pedestal;
  host::Ref<host::RectTransform> PrizePH;
  host::Ref<host::UIText> prizeText;
  host::Ref<host::Transform> newPrizeTextPH;
  // A full-screen white picture on the canvas; the machine sits on the canvas, above the
  // world's flash.
  host::Ref<host::UIImage> flash;
  // The burst at the jump and the confetti of a new prize.
  host::Ref<host::ParticleSystem> startBoomEffect;
  host::Ref<host::ParticleSystem> confettiExplosionw;

  float prizeExitY = 1200;
  float prizeExitTime = 0.5f;
  float flashTime = 0.2f;
  float delay4MollaSound = 0.1f;
  float delay4Confetti = 0.7f;
  float newPrizeTextShowDelay = 1;
  float scaleDuration = 0.1f;
  host::Vec2 PunchScaleVect{0.1f, 0.1f};
  float punchDur = 0.22f;
  int punchVibrato = 1;
  float punchElast = 10;
  float charWinAlreadyUnlockedSoundDelay = 0.3f;
  float delay4GrowSoundWithNewChar = 0.6f;
  float PedestalDeltaY = -25;
  float PedestalDownTime = 0.2f, PedestalStayTime = 0.05f, PedestalUpTime = 0.1f;
  host::Ease PedestalDownEase = host::Ease::OutQuart;
  host::Ease PedestalUpEase = host::Ease::InExpo;
  float PrizeDownYScale = 0.86f, PrizeUpYScale = 1.5f;
  float PrizeUpYScaleTime = 0.2f;
  float prizeEnterTime = 0.45f;
  // The length of the "GrantPrizeEnter" clip, set with the clip.
  float enterClipLength = 0;

  void Initialize() override;
  void Play(std::function<void()> onComplete) override;
  void OnAnimationEvent(std::string_view operation) override;

  void ActivateCharBottom();
  void playNormalWincharUnlocked();
  void HideMachine();
  void GrantingAnimationCompletedNow();

  // From the jump to the end of the enter clip.
  float ExpectedSeconds() const;

 protected:
  void OnCreate() override;

 private:
  void Jump();
  void PlayLater(float delay, host::ParticleSystem* particles);
  void Flash();
  void WinSound();
  void SetMachineShown(bool shown);

  std::vector<host::Ref<host::UIImage>> printerSprites;
  std::vector<host::Ref<host::UIImage>> bodySprites;
  host::Ref<host::ClipAnimator> animator;
  IDCharacter prize = IDCharacter::Default;
  float restY = 0;
  std::function<void()> _onAnimationCompleted;
};
