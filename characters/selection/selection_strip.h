#pragma once

#include <unordered_map>
#include <vector>

#include "characters/catalogue/id_character_comparer.h"
#include "core/singletons/singo.h"
#include "registry/types/id_character.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/tween/tween.h"
#include "host/util/event.h"
#include "navigation/transit.h"

namespace host {
class ParticleSystem;
class RectTransform;
class ScrollView;
}  // namespace host

class CharUIView;

// The strip's space: slots sit in the content at their anchored x, the selector at the
// content's origin when the content's x is 0, so a slot lies |content x + slot x| away
// from the selector (canvas units).
class StripGeometry {
 public:
  StripGeometry() = delete;
  static float SlotX(const host::RectTransform& slot);
  static float DistanceToSelector(const host::RectTransform& content, const host::RectTransform& slot);
};

// Raises OnTouchDown and OnTouchUp on the frames the screen starts and stops being touched.
class TouchHelper : public host::Component {
 public:
  host::Event<>& OnTouchDown() { return onTouchDown_; }
  host::Event<>& OnTouchUp() { return onTouchUp_; }
  bool isTouching = false;

 protected:
  void OnUpdate() override;

 private:
  host::Event<> onTouchDown_;
  host::Event<> onTouchUp_;
};

// After the finger lets go and the strip has nearly stopped, glides it so the nearest
// element sits under the selector.
class CharSelectionTouchUpHelper : public host::Component {
 public:
  float speedThreshold = 100.0f;
  float lerpTime = 0.2f;

  host::ScrollView* scrollRect = nullptr;
  std::vector<host::RectTransform*> elementTransforms;  // the slots, in strip order

  void OnTouchDown();
  void OnTouchUp() { trigger = true; }
  // The slot with the smallest distance to the selector; the earlier on a tie.
  host::RectTransform* GetClosestElement() const;
  void ScrollToClosest();
  float ScrollSpeed() const { return scrollSpeed; }
  bool Gliding() const { return lerpTweener.IsPlaying(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  host::RectTransform* content() const;

  host::Ref<TouchHelper> touchHelper;
  host::Vec2 prevScrollPosition{};
  float scrollSpeed = 0;
  bool trigger = false;
  host::Tween lerpTweener;
  float defaultDecelerationRate = 0.135f;
};

// Each slot's element grows as it nears the selector.
class CharSelectionScrollScaler : public host::Component {
 public:
  float selectionDistanceThreshold = 2.5f;
  float minScale = 0.6f;
  float maxScale = 1.15f;
  host::RectTransform* content = nullptr;
  host::Transform* charVisu = nullptr;

  // The scale of an element this far from the selector.
  float ScaleAt(float distance) const;

 protected:
  void OnLateUpdate() override;
};

// Jumps the strip so the worn character is under the selector when the screen opens.
class ScrollToSelectedCharView : public host::Component {
 public:
  CharSelectionTouchUpHelper* charSelectionTouchHelper = nullptr;

  void ScrollToSelectedChar();
  void ScrollTo(IDCharacter idChar);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void grab();

  std::unordered_map<IDCharacter, float, IDCharacterComparer, IDCharacterComparer> _scrollTable;
  bool _grabbed = false;
};

// A character unlocked while the strip is shown turns open with a punch, a sound and confetti.
class CharLockerView : public Singo<CharLockerView> {
 public:
  host::Vec2 PunchVector{-0.2f, -0.2f};
  float PunchDur = 0.3f;
  int PunchVibratio = 4;
  float PunchElast = 1;
  float DelayForActivateSprite = 0.1f;
  float DelayForSound = 0;
  float DelayForParticle = 0.1f;
  host::Ref<host::ParticleSystem> ConfettiParticle;

  void UnlockChar(IDCharacter idCharacter);
  CharUIView* ViewOf(IDCharacter id) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  // The strip's own elements, each of which lives as long as the strip.
  std::unordered_map<IDCharacter, CharUIView*, IDCharacterComparer, IDCharacterComparer> charsIdToView;
};

// The open character under the selector breathes a little after it is chosen.
class CharIdleSelectionScreenAnim : public host::Component {
 public:
  // In strip units; the breathing stops this far from the selector.
  float stopDistance = 1.0f;
  host::Vec3 scaleTarget{0.92f, 0.92f, 0};
  float scaleTime = 0.8f;
  float initialDelay = 0.4f;
  host::RectTransform* content = nullptr;
  host::RectTransform* slot = nullptr;

  bool Breathing() const { return scaleTween.IsPlaying(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  void OnChar(IDCharacter id);
  void OnStep(Transit transit);
  void StartBreathing();
  void StopBreathing();

  IDCharacter charId = IDCharacter::Default;
  host::Vec3 restScale{1, 1, 1};
  host::Tween scaleTween;
  bool stop = true;
};
