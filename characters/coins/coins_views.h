#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/scene/ref.h"
#include "registry/types/coins_fountain_type.h"
#include "registry/types/show_currency_mode.h"
#include "foundation/random/float_min_max_range.h"
#include "host/math/vec3.h"
#include "host/render/sorting_layers.h"
#include "host/scene/component.h"
#include "host/tween/ease.h"
#include "navigation/i_unit.h"
#include "navigation/transit.h"

namespace host {
class ParticleSystem;
class UIText;
class SceneObject;
}
class PoppingElement;

// A count shown on a text from one amount to another over time. Several counts may run
// at once; each writes until it ends, so the text ends on the latest target.
class CoinsCounts {
 public:
  void Start(float from, float to, float delay, float duration, host::Ease ease);
  // Advances every count and hands each one's value to `write`.
  template <class Write>
  void Advance(float seconds, Write write);
  bool Running() const { return !counts_.empty(); }

 private:
  struct Count {
    float from;
    float to;
    float delay;
    float duration;
    host::Ease ease;
    float elapsed = 0.0f;
  };
  std::vector<Count> counts_;
};

// The coin counter overlay: the soft balance, counted up when coins arrive.
class CoinsShowerView : public host::Component, public IUnit {
 public:
  IDUI ID() const override;
  void Show(const OnCompleted& onCompleted, Animode animode) override;
  void Hide(const OnCompleted& onCompleted, Animode animode) override;
  void EnableBridges() override {}
  void DisableBridges() override {}

  void UpdateCoinsText(float balance);
  void UpdateCoinsWithAnim(float balance);
  void UpdateCoinsWithIncrementAnim(float balance);
  void ShowSoftCurrency(float balance, ShowCurrencyMode showMode);
  void changeSortingLayer(int32_t sortingLayer);

  const std::string& ShownText() const;
  int32_t SortingLayer() const { return sortingLayer; }

  host::Vec3 punchScaleDEF{0.2f, 0.2f, 0.2f};
  float punchDuration = 0.2f;
  float currentBalance = 0.0f;
  // The popups' dimming, a sibling of the counter on the same canvas. A canvas draws its
  // pictures in hierarchy order, whatever layer they name, so the counter shows its layer
  // by its place: just under the dimming, or just over it on a layer above the dimming's.
  host::Ref<host::SceneObject> popupDimming;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void onTransition(Transit transit);
  host::UIText* Text();
  void TakeLayerPlace();

  host::Ref<host::UIText> coinsText;
  host::Ref<PoppingElement> poppingElement;
  // The layer the counter usually lives on, under the popups' dimming and the pause's.
  int32_t sortingLayer = host::SortingLayers::kPauseDimming;
  CoinsCounts counts;
};

// Where gifts, videos and the daily chain pay their coins: the wallet is credited at once,
// coins burst for ParticleDuration (wall 264053 stays up that long) and the counter counts
// up UpdateCurrencyDelay later.
class CoinsFountainView : public host::Component {
 public:
  static constexpr int32_t FountainWall = 264053;
  static constexpr int32_t RestSortingLayer = -526019511;
  static constexpr int32_t RestSortingOrder = 10000;
  static constexpr int32_t StartSound = 507;
  static constexpr int32_t FirstCoinSound = 551;

  void ShowFountainAt(CoinsFountainType coinsFountainType, host::Vec3 position, int32_t coinsEarned);
  void ShowNormalFountainAt_andChangeLayer(host::Vec3 position, int32_t coinsEarned, int32_t layerOrderID,
                                           int32_t sortingOrder);
  void PlayFountainAnimation(CoinsFountainType coinsFountainType, int32_t coinsEarned);
  void ChangeParticleLayerAndSortingOrder(int32_t layerOrder, int32_t sortingOrder);
  void UpdateCurrencyInView();

  int32_t ParticleLayer() const { return particleLayer; }
  int32_t ParticleOrder() const { return particleOrder; }

  int numberOfSounds = 7;
  float StartingSoundDelay = 0.5f;
  FloatMinMaxRange delayBetwSounds{0.05f, 0.15f};
  float ParticleDuration = 2.0f;
  float UpdateCurrencyDelay = 1.0f;
  host::Ref<host::SceneObject> particle;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void PlayCoinSounds(int count);
  void BackToRestSorting();

  // The emitter on `particle`, taken when created; the fountain plays it and sorts it.
  host::ParticleSystem* particleSystem() const;

  int32_t particleLayer = RestSortingLayer;
  int32_t particleOrder = RestSortingOrder + 1;
};

// The base of the texts that tell the coins just earned ("LoseScreen/CoinsEarned").
class EarnedCoinsTextUpdater : public host::Component {
 public:
  void SetText(int32_t value);
  void UpdateText(int32_t coinsEarned) { SetText(coinsEarned); }
  void UpdateTextWithAnimation(int32_t startCoinsAmount, int32_t endCoinsAmount);

  std::string MessageToShow_Full;
  float animWaitBeforeUpdate = 1.0f;
  float updateTextAnimTime = 1.0f;
  host::Ref<host::UIText> myTextField;

 protected:
  void OnUpdate() override;

 private:
  CoinsCounts counts;
};
