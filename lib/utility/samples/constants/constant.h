/*
 * Defines named tuning records, which pair a current value with a default under a text id, and the
 * table that holds them. The records share a type-erased base so that loading and export can treat
 * floats, integers and booleans as one list. Callers read through static accessors, which go to
 * the shared instance and so may trigger its loading on the first call. The ids are the keys of
 * both the JSON resource and the exported text, so they must stay stable and distinct.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kovra::Examples::XScriptable {

// Gives loading and export what they need without knowing the value type. Writing a value needs
// the concrete ConstValue.
class IValue {
 public:
  virtual ~IValue() = default;
  virtual bool IsDefault() const = 0;
  virtual std::string IdString() const = 0;
  virtual std::string ValString() const = 0;
};

// Value and default start out equal, so a fresh record is a default one and stays out of the
// exported text.
template <class T>
class ConstValue : public IValue {
 public:
  ConstValue(std::string id, T value) : m_value(value), m_default(value), m_id(std::move(id)) {}
  // An exact comparison, also for floats. A value set back to its default counts as unchanged
  // again.
  bool IsDefault() const override { return m_value == m_default; }
  std::string IdString() const override { return m_id; }
  // Specialised in the source file for float, int32_t and bool; a record of another type needs its
  // own specialisation there.
  std::string ValString() const override;

  // The value in force, which the accessors return and both the asset and Import may overwrite.
  T m_value;
  // The yardstick for IsDefault(). An asset entry written as an object can move it; Import leaves
  // it alone.
  T m_default;
  std::string m_id;
};

using ConstValueFloat = ConstValue<float>;
using ConstValueInt = ConstValue<int32_t>;
using ConstValueBool = ConstValue<bool>;

// A tuning table of 55 named values with a compact text form for the values that differ
// from their defaults.
class Constant {
 public:
  // Gives a table of built-in defaults without touching the resource; Instance() applies that as a
  // separate step.
  Constant();

  // Loaded from the resource "Constant" on first use; a missing resource keeps the defaults.
  static Constant& Instance();
  // Drops the loaded instance so the next Instance() reads the resource again.
  static void Unload();

  static float MaxHealth() { return Instance().m_maxHealth.m_value; }
  static int32_t BoostsMax() { return Instance().m_boostsMax.m_value; }
  // The record holds thousandths of what this returns, and integer division drops the rest: 5000
  // gives 5 and 5999 also gives 5.
  static int32_t BoostRunTime() { return Instance().m_boostRunTime.m_value / 1000; }
  static int32_t BoostRunTimePerk() { return Instance().m_boostRunTimePerk.m_value / 1000; }
  static int32_t MaxDailyGems() { return Instance().m_maxDailyGems.m_value; }
  static int32_t MaxDailyGemsVIP() { return Instance().m_maxDailyGemsVIP.m_value; }
  // Clamped to the byte range instead of keeping the low bits, so 300 reads as 255.
  static uint8_t MaxOverfill();
  // Returned as stored, without the division by 1000 that the boost times get, so the default
  // reads as 5000.
  static int32_t PlayerTTL() { return Instance().m_playerTTL.m_value; }
  static int32_t EmptyRoomTTL() { return Instance().m_emptyRoomTTL.m_value; }
  static float FirstPlacePointsMultiplier() { return Instance().m_firstPlacePointsMultiplier.m_value; }
  static float WreckedPointsMultiplier() { return Instance().m_wreckedPointsMultiplier.m_value; }
  static float AssistPointsMultiplier() { return Instance().m_assistPointsMultiplier.m_value; }

  std::string Export() const;
  // Every number is parsed before any record changes: a bad piece raises the format error
  // and leaves the whole table as it was.
  static void Import(std::string_view data);

  using Map = std::unordered_map<std::string, std::string>;
  // These overloads overwrite the record only when the map holds its id; text that does not parse
  // throws and leaves the record as it was.
  static void Get(const Map& map, ConstValueFloat& record);
  static void Get(const Map& map, ConstValueInt& record);
  static void Get(const Map& map, ConstValueBool& record);
  static void Set(const IValue& record, std::string& result);

  // The number given here becomes both value and default. Renaming an id cuts the record off from
  // assets and texts written under the old one, and a new field must also be added to Records().
  ConstValueFloat m_maxHealth{"MaxHP", 100};
  ConstValueInt m_repairTokenCost{"RepairCost", 1};
  ConstValueInt m_sendHealthCutOff{"SendHPCO", 5000};
  ConstValueInt m_maxHealSend{"MaxHPSend", 3};
  ConstValueInt m_incHealCycle{"IncHPCycle", 3};
  ConstValueInt m_unitsPerHeal{"UnitPerHeal", 1};
  ConstValueInt m_tokenMax{"TokenMax", 5};
  ConstValueFloat m_tokenChanceMinimum{"TChanceMin", 3};
  ConstValueFloat m_tokenChanceReduce{"TChanceReduce", 1};
  ConstValueFloat m_tokenChanceStart{"TChanceStart", 20};
  ConstValueFloat m_tokenChancePerCollect{"TChancePer", 7.5f};
  ConstValueInt m_boostsMax{"BoostMax", 3};
  ConstValueInt m_boostTokenCost{"BoostCost", 1};
  ConstValueInt m_boostRunTime{"BoostTime", 5000};
  ConstValueInt m_boostRunTimePerk{"BoostTimePerk", 20000};
  ConstValueFloat m_maxSuspiciousActivity{"MaxCheat", 10};
  ConstValueInt m_shieldRunTime{"ShieldTime", 20000};
  ConstValueInt m_shieldTokenCost{"ShieldCost", 1};
  ConstValueInt m_landNearFirstTokenCost{"LandNearCost", 1};
  ConstValueInt m_smashableRespawnTime{"SmashResTime", 22000};
  ConstValueInt m_weaponReloadStart{"WReloadStart", 60000};
  ConstValueInt m_weaponRemoveDelay{"WRemoveDelay", 2000};
  ConstValueInt m_weaponReloadTolerance{"WReloadToler", 500};
  ConstValueFloat m_colliderSize{"ColSize", 1.414f};
  ConstValueInt m_damageToPoints{"DamToPnt", 3};
  ConstValueInt m_firstPlaceKillPoints{"FPKillPnts", 50};
  ConstValueInt m_destructDelay{"DestructDelay", 2000};
  ConstValueInt m_shopBrowseTime{"ShopTime", 30000};
  // The one boolean record: the asset must give it true or false, since a JSON number is ignored.
  ConstValueBool m_gameHasTeams{"HasTeams", false};
  ConstValueFloat m_sinkGroundHeight{"SinkHeight", -4.6f};
  ConstValueFloat m_XPPerPoint{"XPpPnt", 0.1f};
  ConstValueFloat m_coinsPerPoint{"CpPnt", 1};
  ConstValueInt m_XPPerKill{"XPpKill", 50};
  ConstValueInt m_minWaitHonkTime{"HonkWaitMin", 120};
  ConstValueInt m_minHonkTime{"HonkMin", 120};
  ConstValueInt m_maxWaitHonkTime{"HonkWaitMax", 1500};
  ConstValueInt m_maxHonkTime{"HonkMax", 5000};
  ConstValueInt m_maxDailyGems{"MaxDGems", 5};
  ConstValueInt m_maxDailyGemsVIP{"MaxDGemsVIP", 15};
  ConstValueInt m_targetPlayers{"TargetPlayers", 26};
  // Kept as a full integer although MaxOverfill() returns a byte, so the table and the exported
  // text can hold a number beyond what the accessor reports.
  ConstValueInt m_maxOverfill{"MaxOverfill", 32};
  ConstValueInt m_nearOptimalPlayers{"NearOpt", 20};
  ConstValueInt m_playersBeforeJuvenile{"PlayersJuvenile", 3};
  ConstValueInt m_playersBeforeOpen{"PlayersOpen", 24};
  ConstValueInt m_minPlayersBeforeClose{"MinPlayersClose", 3};
  ConstValueInt m_maxPlayersBeforeClose{"MaxPlayersClose", 10};
  ConstValueInt m_timeForOpen{"TimeForOpen", -1};
  ConstValueInt m_timeForClose{"TimeForClose", 300000};
  ConstValueInt m_playerTTL{"PlayerTTL", 5000};
  ConstValueInt m_emptyRoomTTL{"EmptyRoomTTL", 10000};
  ConstValueFloat m_maxDistancePerSecond{"MaxDistPerSec", 12};
  ConstValueInt m_startingHealth{"StartingHealth", 125};
  ConstValueFloat m_firstPlacePointsMultiplier{"FstPlcPntMul", 0.2f};
  ConstValueFloat m_wreckedPointsMultiplier{"WreckedPntMul", 0.1f};
  ConstValueFloat m_assistPointsMultiplier{"AssistPntMul", 0.5f};

  // Every record in table order, for export and for loading the asset.
  std::vector<IValue*> Records();

 private:
  // Lays the resource over the values already in the records, so it belongs right after
  // construction.
  void ApplyAsset();
  // Null before the first Instance() call and again after Unload(); that null is what triggers
  // loading.
  static inline std::unique_ptr<Constant> s_instance;
};

}  // namespace Kovra::Examples::XScriptable
