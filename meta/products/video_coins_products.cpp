/*
 * Delivers the two products paid with a video: a fresh pack drawn from the remote table, or the
 * last gift's pack once more. Each delivery fixes its amount first and then sends that same number
 * to the fountain, the earned-coins text and the analytics.
 */
#include "meta/products/video_coins_products.h"

#include <string>

#include "registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "foundation/analytics/tracy.h"
#include "meta/gifts/gift_coins_pack_gentor.h"
#include "meta/products/kept_money_rule.h"
#include "meta/remsett/remsett_director.h"
#include "meta/rils/hide_rils_jignal.h"

namespace {

void LogCoinsEarned(std::string_view origin, int32_t coins) {
  const std::string quantity = std::to_string(coins);
  Morvane::Library::Tracy::Log("Coins Earned", {"Coins origin", origin, "Coins quantity", quantity});
}

}  // namespace

VideoCoinsPackGentor& VideoCoinsPackGentor::Instance() {
  static VideoCoinsPackGentor instance;
  return instance;
}

// Starts with no rows; Draw brings them in, so packs are to be taken through Draw and not by
// calling GetCoinsPack first.
VideoCoinsPackGentor::VideoCoinsPackGentor() : CoinsPackGentor({}) {
  AddCoinsPackIncreaseRule(&KeptMoneyRule::Shared());
}

int32_t VideoCoinsPackGentor::Draw() {
  // The table must be refreshed before the pack is taken, or the draw would use the rows of an
  // earlier one.
  getCoinsPackAndAddThemToGentor();
  return GetCoinsPack();
}

void VideoCoinsPackGentor::getCoinsPackAndAddThemToGentor() {
  // The vector is a member reused by every draw; without the clear, a second draw would pass on
  // the first one's rows again.
  coinsPackSR.clear();
  for (const CoinPackRate& row : RemsettDirector::me()->currentRemsetts.coinsPack) {
    coinsPackSR.emplace_back(row.coins, row.rate);
  }
  addCoinsPackSpanwRates(coinsPackSR);
}

void RandomCoinsFromVideoProd::Deliver() {
  randomCoinsEarned = VideoCoinsPackGentor::Instance().Draw();
  pgSIG::UI().ShowCoinsFountain.Fire(CoinsFountainType::Normal, host::Vec3{0, 0, 0}, randomCoinsEarned);
  pgSIG::UI().UpdateTextEarnedCoins.Fire(randomCoinsEarned, IdRILS::A1_WATCH_TOGET_MONEY);
  LogCoinsEarned("From normal video ad", randomCoinsEarned);
}

void DoubleCoinsFromVideoProd::Deliver() {
  // Reads the remembered gift pack instead of drawing, so it must run before another gift replaces
  // that value.
  coinsToDouble = GiftCoinsPackGentor::Instance().LastPackGenerated;
  pgSIG::UI().ShowCoinsFountain.Fire(CoinsFountainType::Normal, host::Vec3{0, 0, 0}, coinsToDouble);
  Morvane::Library::JSignal::JSignall<HideRilsJignal>::Fire(
      {IdRILS::O9_WATCH_TOGET_DOUBLE_MONEY, RilsAnims::ExitWithAnim});
  // With a last pack of 80, the fountain gets 80, the text gets 80 and 160, and the analytics log
  // only the extra 80.
  pgSIG::UI().UpdateTextEarnedCoinsWithAnimation.Fire(IdRILS::O9_WATCH_TOGET_DOUBLE_MONEY, coinsToDouble,
                                                     coinsToDouble * 2);
  LogCoinsEarned("From double coins video ad", coinsToDouble);
}
