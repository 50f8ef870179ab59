/*
 * Builds the single gift generator at its first use, with a fixed chance table and the shared
 * money rule.
 */
#include "meta/gifts/gift_coins_pack_gentor.h"

#include "meta/products/kept_money_rule.h"

GiftCoinsPackGentor& GiftCoinsPackGentor::Instance() {
  static GiftCoinsPackGentor instance;
  return instance;
}

// Each pair is coins and rate; the rates add up to 1.00, with 80 coins the likeliest at 0.40.
GiftCoinsPackGentor::GiftCoinsPackGentor()
    : CoinsPackGentor({{40.0f, 0.20f}, {60.0f, 0.15f}, {80.0f, 0.40f}, {100.0f, 0.15f}, {120.0f, 0.10f}}) {
  AddCoinsPackIncreaseRule(&KeptMoneyRule::Shared());
}
