/*
 * Turns a JSON value into CBOR and then into text the store can hold, and back again. Saving
 * frames the bytes to an even count, pairs them into UTF-16 units, shifts each unit to a storable
 * character and writes UTF-8. Loading undoes those steps in reverse and parses the CBOR last, so
 * damage is caught by the first step that cannot undo its part. The class keeps no state, so a
 * load needs nothing from an earlier save.
 */
#include "foundation/store/serializers/binary_serializer.h"

#include "foundation/store/text_encoding.h"
#include "host/errors/exceptions.h"
#include "host/util/bounded_json.h"
#include "host/util/utf16_bytes.h"

namespace Morvane::Persistency::Internal::Serializers {

namespace {

// Units below the surrogates move up by one, the rest past the surrogates: every unit
// becomes one character from U+0001 to U+D7FF or from U+E000 to U+10800.
constexpr char32_t kLowShift = 1;
// The shift is 0x801: unit 0xD7FF becomes U+E000, just past the surrogates, and 0xFFFF becomes
// U+10800. Units from 0xF7FF up therefore pass U+FFFF and need a surrogate pair.
constexpr char32_t kHighShift = 0xE000 - 0xD7FF;
constexpr char32_t kLastLow = 0xD7FE;

std::string CarryUnits(std::u16string_view units) {
  std::u16string text;
  text.reserve(units.size());
  for (char16_t unit : units) {
    const char32_t code = unit <= kLastLow ? unit + kLowShift : unit + kHighShift;
    if (code <= 0xFFFF) {
      text.push_back(static_cast<char16_t>(code));
    } else {
      const char32_t above = code - 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (above >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (above & 0x3FF)));
    }
  }
  return Utf16ToUtf8(text);
}

std::u16string UnitsCarried(std::string_view text) {
  std::u16string carried;
  try {
    carried = Utf8ToUtf16(text);
  } catch (const std::invalid_argument& error) {
    throw System::FormatException(std::string("the stored object is not text: ") + error.what());
  }
  std::u16string units;
  units.reserve(carried.size());
  for (size_t i = 0; i < carried.size(); ++i) {
    char32_t code = carried[i];
    // Valid UTF-8 gives whole surrogate pairs only.
    if (code >= 0xD800 && code <= 0xDBFF) code = 0x10000 + ((code - 0xD800) << 10) + (carried[++i] - 0xDC00);
    // These two ranges must stay the exact image of CarryUnits. U+0000 and characters above
    // U+10800 lie outside both and are refused.
    if (code >= kLowShift && code <= kLastLow + kLowShift) {
      units.push_back(static_cast<char16_t>(code - kLowShift));
    } else if (code >= kLastLow + 1 + kHighShift && code <= 0xFFFF + kHighShift) {
      units.push_back(static_cast<char16_t>(code - kHighShift));
    } else {
      throw System::FormatException("the stored object holds a character no packing makes");
    }
  }
  return units;
}

}  // namespace

std::u16string BinarySerializer::GetString(std::span<const uint8_t> bytes) { return host::FromUtf16LeBytes(bytes); }

std::vector<uint8_t> BinarySerializer::GetBytes(std::u16string_view text) { return host::Utf16LeBytes(text); }

std::string BinarySerializer::Pack(std::span<const uint8_t> form) {
  // The leading byte adds one, so it is an even form that needs padding: 2 bytes become 1 + 2 + 1
  // = 4, while 3 bytes become 4 without any. GetString would refuse an odd count.
  const uint8_t padding = form.size() % 2 == 0 ? 1 : 0;
  std::vector<uint8_t> framed;
  framed.reserve(form.size() + 2);
  framed.push_back(padding);
  framed.insert(framed.end(), form.begin(), form.end());
  if (padding != 0) framed.push_back(0);
  return CarryUnits(GetString(framed));
}

std::vector<uint8_t> BinarySerializer::Unpack(std::string_view text) {
  std::vector<uint8_t> framed = GetBytes(UnitsCarried(text));
  // An empty form was packed as the two bytes 1 and 0, so it passes here and comes back empty,
  // while an empty text is refused.
  if (framed.empty() || framed[0] > 1 || (framed[0] == 1 && (framed.size() < 2 || framed.back() != 0))) {
    throw System::FormatException("the stored object is not a packed binary form");
  }
  if (framed[0] == 1) framed.pop_back();
  framed.erase(framed.begin());
  return framed;
}

std::string BinarySerializer::Serialize(const nlohmann::json& value) const { return Pack(nlohmann::json::to_cbor(value)); }

nlohmann::json BinarySerializer::Deserialize(std::string_view serializedValue) const {
  const std::vector<uint8_t> form = Unpack(serializedValue);
  std::string why;
  std::optional<nlohmann::json> value =
      host::ParseBoundedCbor(std::string_view(reinterpret_cast<const char*>(form.data()), form.size()), {}, &why);
  if (!value) throw System::FormatException("the stored object is " + why);
  return std::move(*value);
}

}  // namespace Morvane::Persistency::Internal::Serializers
