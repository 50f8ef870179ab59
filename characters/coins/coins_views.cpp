/*
 * Shows the soft currency balance, plays the coin fountain and counts up the earned-coins text.
 * The fountain deposits into the wallet at once and later fires UpdateSoftCurrencyInView, which
 * the counter answers by counting from the number it shows to the new balance. Both texts run
 * their counts through CoinsCounts, advanced from OnUpdate by the engine's frame time. The counter
 * also follows screen transitions, leaving for the character selection and options screens and
 * returning with the home screen.
 */
#include "characters/coins/coins_views.h"

#include <algorithm>
#include <cmath>

#include "characters/schedule/delayed_calls.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "registry/pg_sig.h"
#include "foundation/sound/sound_managers.h"
#include "foundation/text/cached_stringed_ints.h"
#include "foundation/waller/waller.h"
#include "host/engine/engine.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/math/scalar.h"
#include "host/render/particle_system.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/ui_text.h"
#include "navigation/anim/popping.h"
#include "navigation/juliet.h"

using Morvane::Library::Waller;
using Morvane::Library::SoundSystem::Sounder;

namespace {

using TransitHandler = host::Delegate<void(Transit)>;

float GameDelta() { return host::Engine::Current().Time().DeltaTime(); }

host::UIText* FindText(const host::Component& owner) { return owner.GetComponentInChildren<host::UIText>(true); }

std::string CoinsText(float balance) {
  // Truncated toward zero: 99.9 coins are not yet 100.
  return CachedStringedInts::ToStringFast(host::Scalar::TruncToInt(std::max(balance, 0.0f)));
}

}  // namespace

// Adds a count without stopping those already running.
void CoinsCounts::Start(float from, float to, float delay, float duration, host::Ease ease) {
  counts_.push_back({from, to, delay, duration, ease});
}

template <class Write>
void CoinsCounts::Advance(float seconds, Write write) {
  // Counts write in the order they were started, so when several overlap, the one started last
  // decides what the frame shows.
  for (Count& count : counts_) {
    count.elapsed += seconds;
    const float running = count.elapsed - count.delay;
    // Still waiting out its delay: nothing is written, and the text keeps what it had.
    if (running < 0.0f) continue;
    // Capped at 1, so a long frame cannot overshoot the target. A zero duration jumps straight to
    // the end instead of dividing by zero.
    const float t = count.duration > 0.0f ? std::min(running / count.duration, 1.0f) : 1.0f;
    // From 100 to 150 over one second with OutSine, half a second in gives about 0.707 of the way,
    // or 135.4.
    write(count.from + (count.to - count.from) * host::EaseValue(count.ease, t));
  }
  // Removed only after the loop, so a count that ends in this frame has already written its final
  // value.
  std::erase_if(counts_, [](const Count& count) { return count.elapsed - count.delay >= count.duration; });
}

IDUI CoinsShowerView::ID() const { return IDUI::Indies::CoinShower; }

void CoinsShowerView::OnCreate() {
  coinsText = FindText(*this);
  poppingElement = GetComponent<PoppingElement>();
  // Show and Hide use the popping element without a null check, so one is added when the object
  // has none.
  if (poppingElement == nullptr) poppingElement = &Object().AddComponent<PoppingElement>();
  Juliet::PushUnit(*this);
  pgSIG::Pennox().UpdateSoftCurrencyInView.AddListener<&CoinsShowerView::ShowSoftCurrency>(this);
  pgSIG::Pennox().CoinsShowerChangeItsSortingLayer.AddListener<&CoinsShowerView::changeSortingLayer>(this);
  Juliet::TransitionEvent().Add(TransitHandler::Bind<&CoinsShowerView::onTransition>(this));
}

// Each removal names the same method and object as its addition in OnCreate; keep the two lists
// matched.
void CoinsShowerView::OnDestroy() {
  pgSIG::Pennox().UpdateSoftCurrencyInView.RemoveListener<&CoinsShowerView::ShowSoftCurrency>(this);
  pgSIG::Pennox().CoinsShowerChangeItsSortingLayer.RemoveListener<&CoinsShowerView::changeSortingLayer>(this);
  Juliet::TransitionEvent().Remove(TransitHandler::Bind<&CoinsShowerView::onTransition>(this));
}

// Takes the balance from the wallet, so the counter is right at once whatever it showed before.
void CoinsShowerView::OnEnable() { UpdateCoinsText(SoftCurrencyWalletModel::me()->GetBalance()); }

void CoinsShowerView::OnUpdate() {
  if (!counts.Running()) return;
  // Whole numbers only, which also makes currentBalance a whole number while a count runs.
  counts.Advance(GameDelta(), [this](float value) { UpdateCoinsText(std::trunc(value)); });
}

// Searches again when the text was missing at creation or has gone since. Null when the object has
// no text below it.
host::UIText* CoinsShowerView::Text() {
  if (coinsText == nullptr) coinsText = FindText(*this);
  return coinsText.Get();
}

const std::string& CoinsShowerView::ShownText() const {
  // A static empty string, because the function returns a reference that must outlive the call.
  static const std::string none;
  return coinsText != nullptr ? coinsText->Text() : none;
}

void CoinsShowerView::UpdateCoinsText(float balance) {
  // Remembered even when there is no text to write to, since the next count starts from it.
  currentBalance = balance;
  if (host::UIText* text = Text()) text->SetText(CoinsText(balance));
}

void CoinsShowerView::UpdateCoinsWithAnim(float balance) {
  // The number is set before the tween service is looked for, so without an engine or service only
  // the punch is lost.
  UpdateCoinsText(balance);
  host::Engine* engine = host::Engine::TryCurrent();
  host::TweenService* tweens = engine != nullptr ? host::TweenService::TryOf(*engine) : nullptr;
  if (tweens == nullptr) return;
  // Finishes a punch still running, so the new one starts from the resting scale and quick repeats
  // do not add up.
  tweens->CompleteAll(GetTransform());
  tweens->PunchScale(GetTransform(), punchScaleDEF, punchDuration, 10, 1.0f);
}

void CoinsShowerView::UpdateCoinsWithIncrementAnim(float balance) {
  // Starts from the number on display, not from the old wallet balance, so a count begun in the
  // middle of another carries on without a jump back.
  counts.Start(currentBalance, balance, 0.0f, 1.0f, host::Ease::OutSine);
}

void CoinsShowerView::ShowSoftCurrency(float balance, ShowCurrencyMode showMode) {
  switch (showMode) {
    case ShowCurrencyMode::SHOW_ANIM_YES_ALL_IN_ONE:
      UpdateCoinsWithAnim(balance);
      break;
    case ShowCurrencyMode::SHOW_ANIM_YES_INCREMENTAL:
      UpdateCoinsWithIncrementAnim(balance);
      break;
    case ShowCurrencyMode::SHOW_ANIM_NO:
      UpdateCoinsText(balance);
      break;
  }
}

void CoinsShowerView::changeSortingLayer(int32_t layer) {
  sortingLayer = layer;
  TakeLayerPlace();
}

// Expresses the sorting layer as a place among siblings, where a later one is drawn over an
// earlier one. It applies only when the dimming has the same parent; otherwise the layer is
// remembered and the order left alone.
void CoinsShowerView::TakeLayerPlace() {
  host::SceneObject* dimming = popupDimming.Get();
  if (dimming == nullptr || dimming->Parent() != Object().Parent()) return;
  const bool over = host::SortingLayers::RankOf(sortingLayer) > host::SortingLayers::RankOf(host::SortingLayers::kPopupDimming);
  // The dimming's index once the counter is out of the row.
  int at = dimming->SiblingIndex();
  // With the counter at 0 and the dimming at 2, taking the counter out moves the dimming to 1. The
  // counter then goes to 2 to lie over it, or to 1 to lie under it.
  if (Object().SiblingIndex() < at) --at;
  Object().SetSiblingIndex(static_cast<size_t>(over ? at + 1 : at));
}

void CoinsShowerView::Show(const OnCompleted& onCompleted, Animode animode) {
  if (animode == Animode::OneFrame || animode == Animode::MultiFrame) {
    // The callback must run once. For MultiFrame it is handed to the popping element; for OneFrame
    // the element gets none and it is called here.
    poppingElement->Show(animode, animode == Animode::MultiFrame ? onCompleted : nullptr);
    if (animode == Animode::OneFrame && onCompleted) onCompleted();
    return;
  }
  // Every unit answers each show once; a mode the counter has no look for changes nothing.
  host::Log::Warning("CoinsShowerView: show mode not supported; nothing changes.");
  if (onCompleted) onCompleted();
}

void CoinsShowerView::Hide(const OnCompleted& onCompleted, Animode animode) {
  if (animode == Animode::OneFrame || animode == Animode::MultiFrame) {
    poppingElement->Hide(animode, animode == Animode::MultiFrame ? onCompleted : nullptr);
    if (animode == Animode::OneFrame && onCompleted) onCompleted();
    return;
  }
  host::Log::Warning("CoinsShowerView: hide mode not supported; nothing changes.");
  if (onCompleted) onCompleted();
}

// Reacts at two different steps: it leaves as the current screen is about to hide, and returns as
// the next is about to show. Going from a menu to a screen other than home brings nothing back.
void CoinsShowerView::onTransition(Transit transit) {
  const bool toMenus = transit.next == IDUI::M::S6CharSel || transit.next == IDUI::M::S5Options;
  const bool fromMenus = transit.current == IDUI::M::S6CharSel || transit.current == IDUI::M::S5Options;
  if (transit.state == Transit::State::S1_CurrentWillBeHided && toMenus) {
    Juliet::ExitIndieUnit(IDUI::Indies::CoinShower, Animode::MultiFrame);
  } else if (transit.state == Transit::State::S8_NextWillBeShown && fromMenus && transit.next == IDUI::M::S1Home) {
    Juliet::EnterIndieUnit(IDUI::Indies::CoinShower, Animode::MultiFrame);
  }
}

void CoinsFountainView::OnCreate() {
  pgSIG::UI().ShowCoinsFountain.AddListener<&CoinsFountainView::ShowFountainAt>(this);
  pgSIG::Pennox().ShowCoinsFountain_n_ChangeSortingLayer.AddListener<&CoinsFountainView::ShowNormalFountainAt_andChangeLayer>(
      this);
}

void CoinsFountainView::OnDestroy() {
  pgSIG::UI().ShowCoinsFountain.RemoveListener<&CoinsFountainView::ShowFountainAt>(this);
  pgSIG::Pennox().ShowCoinsFountain_n_ChangeSortingLayer
      .RemoveListener<&CoinsFountainView::ShowNormalFountainAt_andChangeLayer>(this);
}

// The coins are in the wallet before any animation starts, so the player has them even if the
// fountain has no particle to show. The position is local to the particle's parent.
void CoinsFountainView::ShowFountainAt(CoinsFountainType coinsFountainType, host::Vec3 position, int32_t coinsEarned) {
  if (particle != nullptr) particle->GetTransform().SetLocalPosition(position);
  SoftCurrencyWalletModel::me()->Deposit(static_cast<float>(coinsEarned));
  PlayFountainAnimation(coinsFountainType, coinsEarned);
}

void CoinsFountainView::ShowNormalFountainAt_andChangeLayer(host::Vec3 position, int32_t coinsEarned,
                                                            int32_t layerOrderID, int32_t sortingOrder) {
  if (particle != nullptr) particle->GetTransform().SetLocalPosition(position);
  SoftCurrencyWalletModel::me()->Deposit(static_cast<float>(coinsEarned));
  // Set before the burst plays, so it appears on the requested layer from its first frame.
  ChangeParticleLayerAndSortingOrder(layerOrderID, sortingOrder);
  PlayFountainAnimation(CoinsFountainType::Normal, coinsEarned);
}

void CoinsFountainView::PlayFountainAnimation(CoinsFountainType, int32_t) {
  // Raised before the wait below is registered, which then has a running animation to wait for.
  Waller::AnimationStarted(FountainWall);
  if (host::ParticleSystem* burst = particleSystem()) burst->Play();
  Sounder::Fx().Play(StartSound);
  PlayCoinSounds(numberOfSounds);
  // The balance is read when the delay ends, not now, so deposits made in between are included in
  // the count.
  DelayedCalls::After(UpdateCurrencyDelay, [] { pgSIG::Pennox().UpdateSoftCurrencyInView.Fire(
                                                    SoftCurrencyWalletModel::me()->GetBalance(),
                                                    ShowCurrencyMode::SHOW_ANIM_YES_INCREMENTAL); });
  DelayedCalls::After(ParticleDuration, [] { Waller::AnimationEnded(FountainWall); });
  // Once the wall is down, the layer and order a caller may have asked for give way to the resting
  // ones.
  Waller::WaitForThinWall(FountainWall, host::Delegate<void()>::Bind<&CoinsFountainView::BackToRestSorting>(this));
}

void CoinsFountainView::UpdateCurrencyInView() {
  pgSIG::Pennox().UpdateSoftCurrencyInView.Fire(SoftCurrencyWalletModel::me()->GetBalance(),
                                                ShowCurrencyMode::SHOW_ANIM_YES_INCREMENTAL);
}

void CoinsFountainView::PlayCoinSounds(int count) {
  float at = StartingSoundDelay;
  for (int i = 1; i <= count; ++i) {
    // The gaps add up, so each sound follows the one before: with gaps of 0.1 and 0.2 they come
    // 0.1 and 0.3 seconds after the starting delay.
    at += delayBetwSounds.GetRandomValue();
    // The first pass plays FirstCoinSound itself and each further one the next id, so the coin
    // sounds must have consecutive ids, at least as many as the count.
    DelayedCalls::After(at, [i] { Sounder::Fx().Play(FirstCoinSound - 1 + i); }, this);
  }
}

// Both renderer references of the fountain name its one renderer, so the second setting,
// one order higher, is the one that stays.
void CoinsFountainView::ChangeParticleLayerAndSortingOrder(int32_t layerOrder, int32_t sortingOrder) {
  // Both values are kept even when no particle system is found.
  particleLayer = layerOrder;
  particleOrder = sortingOrder + 1;
  if (host::ParticleSystem* burst = particleSystem()) {
    burst->SetSortingLayerId(particleLayer);
    burst->SetSortingOrder(particleOrder);
  }
}

host::ParticleSystem* CoinsFountainView::particleSystem() const {
  return particle != nullptr ? particle->GetComponent<host::ParticleSystem>() : nullptr;
}

// The same step up applies here, so the fountain rests at RestSortingOrder + 1.
void CoinsFountainView::BackToRestSorting() { ChangeParticleLayerAndSortingOrder(RestSortingLayer, RestSortingOrder); }

void EarnedCoinsTextUpdater::SetText(int32_t value) {
  // The full message is stored whether or not a text field exists to show it.
  MessageToShow_Full = host::Format(host::Localization::Shared().Translate("LoseScreen/CoinsEarned"), value);
  if (myTextField == nullptr) myTextField = FindText(*this);
  if (myTextField != nullptr) myTextField->SetText(MessageToShow_Full);
}

// Only queues the count; the text keeps its present content until the wait is over, then OnUpdate
// rewrites it each frame.
void EarnedCoinsTextUpdater::UpdateTextWithAnimation(int32_t startCoinsAmount, int32_t endCoinsAmount) {
  counts.Start(static_cast<float>(startCoinsAmount), static_cast<float>(endCoinsAmount), animWaitBeforeUpdate,
               updateTextAnimTime, host::kDefaultEase);
}

void EarnedCoinsTextUpdater::OnUpdate() {
  if (!counts.Running()) return;
  // Halves to the even whole number, as the count's texts always have.
  counts.Advance(GameDelta(), [this](float value) { SetText(host::Scalar::RoundToInt(value)); });
}
