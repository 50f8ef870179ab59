#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/store/serializers/i_serializer.h"

namespace Morvane::Persistency::Internal::Serializers {

// An alternative the store is never given: the object as CBOR, a plain data format that
// cannot name code to run, packed two bytes to a UTF-16 unit. The packed units are kept
// as text the store can hold whatever their values: each unit is one character, moved
// clear of U+0000 and of the surrogates, so the text is valid UTF-8 with no NUL and
// survives the store's scrambler. A form of any length is carried: a leading byte says
// whether one byte of padding closes it.
class BinarySerializer : public ISerializer {
 public:
  std::string Serialize(const nlohmann::json& value) const override;
  nlohmann::json Deserialize(std::string_view serializedValue) const override;

  // A binary form as the stored text, and back; a text that no form gives fails with
  // System::FormatException.
  static std::string Pack(std::span<const uint8_t> form);
  static std::vector<uint8_t> Unpack(std::string_view text);

  // Two bytes to a unit, the first as its low byte; an odd count fails with
  // System::ArgumentException.
  static std::u16string GetString(std::span<const uint8_t> bytes);
  // The inverse packing.
  static std::vector<uint8_t> GetBytes(std::u16string_view text);
};

}  // namespace Morvane::Persistency::Internal::Serializers
