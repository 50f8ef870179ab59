/*
 * Gives stored counters and settings a typed name, so callers need not repeat key strings or value
 * types. In each pair the overload without an argument reads and the one with an argument writes.
 * Nothing is cached here: the calls go straight to Datastore, which must have its container in
 * place first or it raises an error. The key strings are the stored names, so changing one leaves
 * the value saved under the old key behind.
 */
#pragma once

#include <cstdint>
#include <string>

#include "lib/utility/samples/datastore/datastore.h"

namespace Kovra::Examples {

// Statistics and settings of a game, each bound to one fixed key of the Datastore.
class DataKeys {
 public:
  // These three are bare keys without an accessor pair in this class, so it sets no value type for
  // them.
  static constexpr const char* DatastoreVersionKey = "DatastoreVersion";
  static constexpr const char* NotificationsSoftEnabled = "NotificationsSoftEnabled";
  static constexpr const char* NotificationsRequested = "NotificationsRequested";

  // A counter that was not stored yet reads as 0, so it needs no set-up. Counting up takes a read
  // and a write, as in TotalSpinsCount(TotalSpinsCount() + 1).
  static int32_t TotalSpinsCount() { return Datastore::GetInt("TotalSpins"); }
  static void TotalSpinsCount(int32_t v) { Datastore::SetInt("TotalSpins", v); }
  static int32_t ClickedCharacterSelectCount() { return Datastore::GetInt("ClickedCS"); }
  static void ClickedCharacterSelectCount(int32_t v) { Datastore::SetInt("ClickedCS", v); }
  // The key need not resemble the method name; to find or clear the stored value, go by the
  // string.
  static int32_t AngPaoPickupCount() { return Datastore::GetInt("cny-ap"); }
  static void AngPaoPickupCount(int32_t v) { Datastore::SetInt("cny-ap", v); }
  static int32_t AdsWatchedPerLevelPull() { return Datastore::GetInt("alever"); }
  static void AdsWatchedPerLevelPull(int32_t v) { Datastore::SetInt("alever", v); }
  static int32_t AdsWatchedDaily() { return Datastore::GetInt("adaily"); }
  static void AdsWatchedDaily(int32_t v) { Datastore::SetInt("adaily", v); }
  static int32_t ZembleBurgersPickedupCount() { return Datastore::GetInt("apb-c"); }
  static void ZembleBurgersPickedupCount(int32_t v) { Datastore::SetInt("apb-c", v); }
  static int32_t AdsWatchedTotal() { return Datastore::GetInt("atotal"); }
  static void AdsWatchedTotal(int32_t v) { Datastore::SetInt("atotal", v); }
  static int32_t LeverAttemptPointsWithoutUnlock() { return Datastore::GetInt("leverattemptpoints"); }
  static void LeverAttemptPointsWithoutUnlock(int32_t v) { Datastore::SetInt("leverattemptpoints", v); }
  static int32_t SecondsPlayed() { return Datastore::GetInt("SecondsPlayed"); }
  static void SecondsPlayed(int32_t v) { Datastore::SetInt("SecondsPlayed", v); }
  static int32_t HoursPlayed() { return Datastore::GetInt("HoursPlayed"); }
  static void HoursPlayed(int32_t v) { Datastore::SetInt("HoursPlayed", v); }
  static std::string LastLanguage() { return Datastore::GetString("Q7R_lastLanguage", ""); }
  static void LastLanguage(std::string v) { Datastore::SetString("Q7R_lastLanguage", std::move(v)); }
  // Stored as the integer 1 or 0, the same form Datastore::SetBool uses; any non-zero number reads
  // as true.
  static bool SuccessfullyConnectedAppleTv() { return Datastore::GetInt("ConnectedAppleTV") != 0; }
  static void SuccessfullyConnectedAppleTv(bool v) { Datastore::SetInt("ConnectedAppleTV", v ? 1 : 0); }
  static int32_t NoAdCounter() { return Datastore::GetInt("NoAdCounter"); }
  static void NoAdCounter(int32_t v) { Datastore::SetInt("NoAdCounter", v); }
  static int32_t SkippedAdCounter() { return Datastore::GetInt("SkippedAdCounter"); }
  static void SkippedAdCounter(int32_t v) { Datastore::SetInt("SkippedAdCounter", v); }
  static int32_t CoinsSpent() { return Datastore::GetInt("LifetimeCoinSpend"); }
  static void CoinsSpent(int32_t v) { Datastore::SetInt("LifetimeCoinSpend", v); }
  // Stored as a float, so other code must read this key as a float too: the in-memory container
  // raises a cast error on a type mismatch.
  static float MoneySpent() { return Datastore::GetFloat("LifetimeSpend"); }
  static void MoneySpent(float v) { Datastore::SetFloat("LifetimeSpend", v); }
  // "USD" stands in when nothing is stored. Reading does not write it, so the key stays absent
  // until the setter runs.
  static std::string MoneyLocale() { return Datastore::GetString("MoneyLocale", "USD"); }
  static void MoneyLocale(std::string v) { Datastore::SetString("MoneyLocale", std::move(v)); }
  static int32_t ArcticCharactersDrowned() { return Datastore::GetInt("ACDCount"); }
  static void ArcticCharactersDrowned(int32_t v) { Datastore::SetInt("ACDCount", v); }
};

}  // namespace Kovra::Examples
