/*
 * Keeps the shared tuning table: builds it from built-in defaults, lays a JSON resource over them,
 * and turns changed values into compact text and back. The first Instance() call creates the table
 * and applies the resource, and later reads go to that same object until Unload() drops it. Export
 * walks Records() and writes the values that differ from their defaults. Import goes the other way
 * for a shorter list of records: it splits the text into a map of strings, parses into a copy of
 * the table and assigns the copy at the end.
 */
#include "lib/utility/samples/constants/constant.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "host/errors/exceptions.h"
#include "host/resources/resources.h"

namespace Kovra::Examples::XScriptable {
namespace {

// Accepts the text only if the whole of it is one number. from_chars ignores the locale and skips
// no blanks, so "12a", " 12" and an out-of-range number raise the format error, as does "5.0" for
// an integer record.
template <class T>
T ParseNumber(const std::string& text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
    throw System::FormatException("Input string was not in a correct format.");
  return value;
}

// Takes its own copy so it can lower the case in place: "TRUE" and "true" both pass, while "1"
// raises the error. The unsigned char parameter matters because tolower is undefined for negative
// char values.
bool ParseBool(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  throw System::FormatException("String '" + text + "' was not recognized as a valid Boolean.");
}

// An absent key gives nullopt, which callers take as "leave the record alone"; a key that is
// present with bad text throws instead. The branch is chosen at compile time because from_chars
// has no form for bool.
template <class T>
std::optional<T> Parsed(const Constant::Map& map, const ConstValue<T>& record) {
  const auto it = map.find(record.m_id);
  if (it == map.end()) return std::nullopt;
  if constexpr (std::is_same_v<T, bool>)
    return ParseBool(it->second);
  else
    return ParseNumber<T>(it->second);
}

}  // namespace

// Seven significant digits hide float noise: 0.1f is about 0.10000000149 as a double and still
// prints as "0.1".
template <>
std::string ConstValue<float>::ValString() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(m_value));
  return buffer;
}
template <>
std::string ConstValue<int32_t>::ValString() const {
  return std::to_string(m_value);
}
template <>
std::string ConstValue<bool>::ValString() const {
  return m_value ? "true" : "false";
}

Constant::Constant() = default;

// A reference from here dangles after Unload(), so fetch it again rather than keep it.
Constant& Constant::Instance() {
  if (!s_instance) {
    s_instance = std::make_unique<Constant>();
    s_instance->ApplyAsset();
  }
  return *s_instance;
}

void Constant::Unload() { s_instance.reset(); }

// The asset is a JSON object keyed by record id: a plain value sets the value, an object
// may carry "value" and "default".
void Constant::ApplyAsset() {
  const auto asset = host::Resources::LoadJson("Constant");
  if (!asset || !asset->is_object()) return;
  // Walking the records rather than the asset's keys means that unknown keys are ignored and
  // records the asset leaves out keep their defaults.
  for (IValue* record : Records()) {
    const auto it = asset->find(record->IdString());
    if (it == asset->end()) continue;
    auto apply = [&](auto& typed) {
      using T = decltype(typed.m_value);
      // Takes a JSON boolean for a bool record and a JSON number for a numeric one; any other
      // pairing leaves the field unchanged. A fraction given to an integer record is cut, so 2.7
      // becomes 2.
      const auto read = [](const nlohmann::json& v, T& out) {
        if (v.is_boolean() == std::is_same_v<T, bool> && (v.is_boolean() || v.is_number())) out = v.get<T>();
      };
      if (it->is_object()) {
        if (it->contains("value")) read((*it)["value"], typed.m_value);
        if (it->contains("default")) read((*it)["default"], typed.m_default);
      } else {
        // A plain value leaves the default alone, so a record changed this way counts as
        // non-default and shows up in Export.
        read(*it, typed.m_value);
      }
    };
    // The generic lambda needs the concrete type to reach m_value and m_default, which the base
    // interface does not expose.
    if (auto* f = dynamic_cast<ConstValueFloat*>(record)) apply(*f);
    else if (auto* i = dynamic_cast<ConstValueInt*>(record)) apply(*i);
    else if (auto* b = dynamic_cast<ConstValueBool*>(record)) apply(*b);
  }
}

uint8_t Constant::MaxOverfill() {
  return static_cast<uint8_t>(std::clamp(Instance().m_maxOverfill.m_value, 0, 255));
}

// The pointers go into this table and die with it. A record missing from this list is neither
// loaded from the asset nor exported, and the order here is the order of the exported text.
std::vector<IValue*> Constant::Records() {
  return {&m_maxHealth, &m_repairTokenCost, &m_sendHealthCutOff, &m_maxHealSend, &m_incHealCycle,
          &m_unitsPerHeal, &m_tokenMax, &m_tokenChanceMinimum, &m_tokenChanceReduce, &m_tokenChanceStart,
          &m_tokenChancePerCollect, &m_boostsMax, &m_boostTokenCost, &m_boostRunTime, &m_boostRunTimePerk,
          &m_maxSuspiciousActivity, &m_shieldRunTime, &m_shieldTokenCost, &m_landNearFirstTokenCost,
          &m_smashableRespawnTime, &m_weaponReloadStart, &m_weaponRemoveDelay, &m_weaponReloadTolerance,
          &m_colliderSize, &m_damageToPoints, &m_firstPlaceKillPoints, &m_destructDelay, &m_shopBrowseTime,
          &m_gameHasTeams, &m_sinkGroundHeight, &m_XPPerPoint, &m_coinsPerPoint, &m_XPPerKill,
          &m_minWaitHonkTime, &m_minHonkTime, &m_maxWaitHonkTime, &m_maxHonkTime, &m_maxDailyGems,
          &m_maxDailyGemsVIP, &m_targetPlayers, &m_maxOverfill, &m_nearOptimalPlayers, &m_playersBeforeJuvenile,
          &m_playersBeforeOpen, &m_minPlayersBeforeClose, &m_maxPlayersBeforeClose, &m_timeForOpen,
          &m_timeForClose, &m_playerTTL, &m_emptyRoomTTL, &m_maxDistancePerSecond, &m_startingHealth,
          &m_firstPlacePointsMultiplier, &m_wreckedPointsMultiplier, &m_assistPointsMultiplier};
}

// Adds a piece such as "MaxHP":150, with its trailing comma, which Export strips from the end.
void Constant::Set(const IValue& record, std::string& result) {
  if (!record.IsDefault()) result += "\"" + record.IdString() + "\":" + record.ValString() + ",";
}

// With MaxHP at 150 and BoostMax at 4 the result is {"MaxHP":150,"BoostMax":4}; with nothing
// changed it is {}.
std::string Constant::Export() const {
  std::string result = "{";
  for (IValue* record : Instance().Records()) Set(*record, result);
  while (!result.empty() && result.back() == ',') result.pop_back();
  return result + "}";
}

void Constant::Get(const Map& map, ConstValueFloat& record) {
  if (const auto v = Parsed(map, record)) record.m_value = *v;
}
void Constant::Get(const Map& map, ConstValueInt& record) {
  if (const auto v = Parsed(map, record)) record.m_value = *v;
}
void Constant::Get(const Map& map, ConstValueBool& record) {
  if (const auto v = Parsed(map, record)) record.m_value = *v;
}

void Constant::Import(std::string_view data) {
  // An empty object "{}" stops here, so it resets nothing: values from an earlier import stay.
  if (data.size() <= 2) return;
  while (!data.empty() && data.front() == '{') data.remove_prefix(1);
  while (!data.empty() && data.back() == '}') data.remove_suffix(1);
  std::string text(data);
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());

  Map map;
  size_t start = 0;
  // The bound includes text.size() so the last piece is handled too; start then becomes size + 1
  // and ends the loop.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string piece = text.substr(start, comma - start);
    start = comma + 1;
    if (piece.empty()) continue;
    const size_t colon = piece.find(':');
    // A piece must hold exactly one colon or it is skipped without an error. When a key comes
    // twice, the later value wins.
    if (colon == std::string::npos || piece.find(':', colon + 1) != std::string::npos) continue;
    map[piece.substr(0, colon)] = piece.substr(colon + 1);
  }

  // Work on a copy and swap it in only when every piece parsed.
  Constant& table = Instance();
  Constant staged = table;
  // Keys outside this list are ignored even when the map holds them, so their text is not parsed
  // either. A record that should be importable needs a line here as well as a place in Records().
  Get(map, staged.m_maxHealth);
  Get(map, staged.m_boostsMax);
  Get(map, staged.m_boostRunTime);
  Get(map, staged.m_boostRunTimePerk);
  Get(map, staged.m_maxDailyGems);
  Get(map, staged.m_maxDailyGemsVIP);
  Get(map, staged.m_maxOverfill);
  Get(map, staged.m_playerTTL);
  Get(map, staged.m_emptyRoomTTL);
  Get(map, staged.m_firstPlacePointsMultiplier);
  Get(map, staged.m_wreckedPointsMultiplier);
  Get(map, staged.m_assistPointsMultiplier);
  table = std::move(staged);
}

}  // namespace Kovra::Examples::XScriptable
