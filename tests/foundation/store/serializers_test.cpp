#include <string>

#include <gtest/gtest.h>

#include "foundation/store/serializers/binary_serializer.h"
#include "foundation/store/serializers/json_text_serializer.h"
#include "foundation/store/crypters/xor_crypter.h"
#include "foundation/store/text_encoding.h"
#include "host/errors/exceptions.h"

namespace {

using namespace Morvane::Persistency::Internal::Serializers;

// A stored object is outside input: the file can be edited. Deep nesting must be refused
// by the read, before any copy of the value recurses through it.
TEST(Serializers, DeeplyNestedStoredObjectsAreRefusedAndGoodOnesRoundTrip) {
  const nlohmann::json good = {{"owned", {1, 2, 3}}, {"name", "skin"}};
  const JsonTextSerializer text;
  const BinarySerializer binary;
  EXPECT_EQ(text.Deserialize(text.Serialize(good)), good);
  EXPECT_EQ(binary.Deserialize(binary.Serialize(good)), good);

  constexpr size_t kDepth = 200'000;
  const std::string deepText = std::string(kDepth, '[') + std::string(kDepth, ']');
  std::string deepCbor(kDepth, '\x81');
  deepCbor += '\xf6';
  const std::string deepBinary = BinarySerializer::Pack(std::vector<uint8_t>(deepCbor.begin(), deepCbor.end()));
  for (const auto& [serializer, stored] :
       {std::pair<const ISerializer*, std::string>{&text, deepText}, std::pair<const ISerializer*, std::string>{&binary, deepBinary}}) {
    try {
      serializer->Deserialize(stored);
      ADD_FAILURE() << "a deeply nested object was read";
    } catch (const System::FormatException& e) {
      EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
  }
}

// The packing pairs bytes low byte first and refuses an odd count; the serializer carries
// forms of either length, and its text is valid UTF-8 without NUL that the scrambler
// takes and gives back.
TEST(Serializers, BinaryFormsOfAnyLengthAreCarriedAsTextTheStoreKeeps) {
  EXPECT_EQ(BinarySerializer::GetString(std::vector<uint8_t>{0x41, 0x00, 0x00, 0xD8}), std::u16string(u"A\xD800"));
  EXPECT_EQ(BinarySerializer::GetBytes(u"A\xD800"), (std::vector<uint8_t>{0x41, 0x00, 0x00, 0xD8}));
  EXPECT_THROW(BinarySerializer::GetString(std::vector<uint8_t>{1, 2, 3}), System::ArgumentException);

  const BinarySerializer binary;
  Morvane::Persistency::Internal::Crypters::XorCrypter scrambler;
  scrambler.SetPassword("password");
  // CBOR forms of 1, 2 and more bytes, with every unit value a pair of bytes can make.
  std::vector<uint8_t> everyByte(512);
  for (size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = static_cast<uint8_t>(i < 256 ? i : 511 - i);
  const nlohmann::json values[] = {1, -1, nlohmann::json::binary(everyByte), {{"owned", {1, 2, 3}}, {"name", "skin"}}};
  for (const nlohmann::json& value : values) {
    SCOPED_TRACE(value.dump());
    const std::string text = binary.Serialize(value);
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_NO_THROW(Morvane::Persistency::Internal::Utf8ToUtf16(text));
    EXPECT_EQ(binary.Deserialize(text), value);
    EXPECT_EQ(binary.Deserialize(scrambler.Decrypt(scrambler.Encrypt(text))), value);
  }
  EXPECT_EQ(BinarySerializer::Unpack(BinarySerializer::Pack(everyByte)), everyByte);
  for (const std::string& stored : {std::string(), std::string("\x01\x01"), std::string("\xF0\x90\xA0\x81")}) {
    EXPECT_THROW(binary.Deserialize(stored), System::FormatException) << stored;
  }
}

}  // namespace
