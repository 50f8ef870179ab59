#include <string>

#include <gtest/gtest.h>

#include "foundation/store/serializers/binary_serializer.h"
#include "foundation/store/serializers/json_text_serializer.h"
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
  const std::string deepBinary =
      Morvane::Persistency::Internal::Base64Encode(std::vector<uint8_t>(deepCbor.begin(), deepCbor.end()));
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

}  // namespace
