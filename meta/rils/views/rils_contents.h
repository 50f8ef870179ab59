#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween.h"
#include "registry/types/id_rils.h"
#include "meta/rils/rils_bij.h"
#include "meta/rils/views/rils_parts.h"

namespace host {
class UIText;
}
class RILSCommonView;
class RILSGraphicManagerView;
class EarnedCoinsTextUpdater;
class TimerTextUpdaterView;

// A row's contents: they slide in from the left edge, then grab attention.
class RilsUIOverFasciaCommonView : public host::Component, public IRilsUIOverFascia {
 public:
  void InitMe() override;
  void ShowMe() override;
  void GrabPAttention() override;
  void HideMe() override;

  float myXPosWhenHided = 0.0f;
  IRilsUIOverFasciaComponent* firstChildOverFasciaManager = nullptr;

 private:
  void SetLocalX(float x);
  host::Tween slide;
  host::ScheduledCall attention;
};

class RilsUIOverFascia1ManagerView;
class RilsUIOverFascia2ManagerView;

// The video rows' contents: a text with the video button until the video has paid, then
// the coins it earned.
class WatchToGetMoneyUIOverFasciaView : public RilsUIOverFasciaCommonView {
 public:
  void InitMe() override;
  void HideMe() override;

  host::Ref<RilsUIOverFascia1ManagerView> Fascia1;
  host::Ref<RilsUIOverFascia2ManagerView> Fascia2;
  host::Ref<EarnedCoinsTextUpdater> textUpdaterCoinsEarned;
  // The row these contents belong to; its id picks the payments shown.
  host::Ref<RILSCommonView> myHead;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnCoinsEarned(int32_t coins, IdRILS row);
  void ShowFascia(bool earned);
};

// The button of a text-and-button row: kept at the right edge, punched for attention.
class RilsUIOverFascia1ButtonView : public host::Component, public IRilsUIOverFasciaComponent {
 public:
  void InitMe() override;
  void ShowMe() override { InitMe(); }
  void HideMe() override {}
  void GrabPAttention() override;

  float OffSetRightPix = 100.0f;
  float dynamicButtonPos = 0.0f;
  host::Ref<RILSCommonView> myHead;
  RilsYCategory rilsRow = RilsYCategory::OUTSIDER;
  int32_t idButtonGrabAttentionSound = 0;
  host::Ref<RILSGraphicManagerView> rgmv;

 private:
  host::Tween punch;
};

// A text laid out across its row, 135 units high.
class RilsUIOverFasciaTextBaseView : public host::Component, public IRilsUIOverFasciaComponent {
 public:
  void InitMe() override;
  void ShowMe() override { InitMe(); }
  void HideMe() override {}
  void GrabPAttention() override {}
  virtual void CalculateTextWidth();
  virtual void SetTextWidth();
  virtual void CalculateTextPos() {}
  virtual void SetTextPos();

  float textFieldOffSett = 100.0f;
  float textFieldHeight = 0.0f;
  float texFieldWidth = 0.0f;
  float textWidthNotScaled = 0.0f;
  float textFieldXPos = 0.0f;

 protected:
  float XScale() const;
};

// The text beside a button: from the left margin to the button's space.
class RilsUIOverFascia1TextView : public RilsUIOverFasciaTextBaseView {
 public:
  void CalculateTextWidth() override;
  void CalculateTextPos() override;

  float _buttonOccupiedSpace = 0.0f;
};

// Full-width texts, centred.
class RilsUIOverFascia2TextView : public RilsUIOverFasciaTextBaseView {};
class TimeToNextfreeGiftInfoTextView : public RilsUIOverFasciaTextBaseView {};
class TimeToNextfreeGiftTimerTextView : public RilsUIOverFasciaTextBaseView {};

// A text with a button; the layout is redone at each show.
class RilsUIOverFascia1ManagerView : public host::Component, public IRilsUIOverFasciaComponent {
 public:
  void InitMe() override;
  void ShowMe() override;
  void HideMe() override {}
  void GrabPAttention() override;

  host::Ref<RilsUIOverFascia1ButtonView> rilsButtonView;
  host::Ref<RilsUIOverFascia1TextView> rilsTextView;
};

// A group of texts: every row part on its direct children, in child order.
class RilsUIOverFascia2ManagerView : public host::Component, public IRilsUIOverFasciaComponent {
 public:
  static constexpr size_t ChildrenCapacity = 6;

  void InitMe() override;
  void ShowMe() override;
  void HideMe() override;
  void GrabPAttention() override {}

  // Each part with the handle of its component: a part destroyed since is skipped.
  struct Part {
    host::Ref<host::Component> component;
    IRilsComponent* part;  // the same object as component, so it lives as long as it
  };
  std::vector<Part> myChildrenRilsComp;
  bool listInited = false;

 private:
  // A call may destroy parts or this manager; the walk stops once the manager is gone.
  void ForEachPart(void (IRilsComponent::*call)());
};

// How many coins are still missing for a gacha draw.
class CoinsToGoUIOverFasciaTextView : public host::Component, public IRilsComponent {
 public:
  static constexpr float DrawPrice = 100.0f;

  void InitMe() override;
  void ShowMe() override { UpdateText(); }
  void HideMe() override {}

  host::Ref<host::UIText> myTextField;
  int32_t coinsToGo = 0;
  std::string MessageToShow_Full;

 private:
  void UpdateText();
};

// The time left to the next free gift, following the countdown once initialised.
class TimeToNextFreeGiftInfoAndTimerTextView : public host::Component, public IRilsComponent {
 public:
  void InitMe() override { UpdateText(); }
  void ShowMe() override { UpdateText(); }
  void HideMe() override {}

  host::Ref<host::UIText> myTextField;
  host::Ref<TimerTextUpdaterView> myTimerTextUpdaterView;
  std::string MessageToShow_Suffix;
  std::string MessageToShow_Full;
  bool subscribed = false;

 protected:
  void OnDestroy() override;

 private:
  void UpdateText();
};

// Placeholders of timer layouts; they have nothing to lay out.
class RilsUIOverFasciaNoOpView : public host::Component, public IRilsUIOverFasciaComponent {
 public:
  void InitMe() override {}
  void ShowMe() override {}
  void HideMe() override {}
  void GrabPAttention() override {}
};
class RilsUIOverFasciaWithTimerManagerView : public RilsUIOverFasciaNoOpView {};
class RilsUIOverFasciaTimerText1View : public RilsUIOverFasciaNoOpView {};
class RilsUIOverFasciaTimerText2View : public RilsUIOverFasciaNoOpView {};
