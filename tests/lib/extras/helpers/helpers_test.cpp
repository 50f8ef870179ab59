/*
 * Checks small helpers for platform facts, text and bytes, hashing, collections and type lookup,
 * mainly at their edges: null input, missing values and ranges that only just fit. The type tests
 * work on a process-wide table that is filled once, before any test runs. Their expected counts
 * follow from the three demo types, their two assemblies and the attributes they inherit.
 */
#include <any>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/device/screen.h"
#include "host/errors/exceptions.h"
#include "lib/extras/helpers/collection_helpers.h"
#include "lib/extras/helpers/platform_helper.h"
#include "lib/extras/helpers/text_helpers.h"
#include "lib/extras/helpers/type_registry.h"

namespace Framework::Helpers {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(PlatformHelperTest, UiWidthAndPlatformNames) {
  host::Screen::SetSize(1080, 1920);
  // Both widths fit a height scaled to 768: 1080 / 1920 * 768 is 432, and 1920 / 1080 * 768 is
  // 1365.33, cut to 1365.
  EXPECT_EQ(PlatformHelper::UIWidth(), 432);
  host::Screen::SetSize(1920, 1080);
  EXPECT_EQ(PlatformHelper::UIWidth(), 1365);
  // The screen size is static state, so it is put back for the tests that follow.
  host::Screen::SetSize(host::Screen::kReferenceWidth, host::Screen::kReferenceHeight);
  EXPECT_EQ(PlatformHelper::GetPlatform(host::RuntimePlatform::IPhonePlayer), "iOS");
  EXPECT_EQ(PlatformHelper::GetPlatform(host::RuntimePlatform::LinuxPlayer), "Engine");
  EXPECT_EQ(PlatformHelper::GetCurrentPlaform(), "Engine");
  EXPECT_FALSE(PlatformHelper::IsTouchDevice());
  EXPECT_FALSE(PlatformHelper::GetDeviceName().empty());
}

TEST(StringHelperTest, RawCodeUnitsAndByteOrderMarks) {
  // Each UTF-16 code unit becomes two bytes, low byte first.
  EXPECT_EQ(StringHelper::GetBytes("A"), (Bytes{0x41, 0x00}));
  EXPECT_EQ(StringHelper::GetString({0x41, 0x00}), "A");
  EXPECT_EQ(StringHelper::GetBytes("\u20ac"), (Bytes{0xAC, 0x20}));
  // One byte is half a code unit, so an odd length is refused.
  EXPECT_THROW(StringHelper::GetString({0x41}), System::ArgumentException);
  const Bytes twoBytes{0xEF, 0xBB};
  const Bytes marker{0xEF, 0xBB, 0xBF};
  // The first two bytes of the marker are not enough, and a null pointer counts as having no
  // marker.
  EXPECT_FALSE(StringHelper::HasUtf8Bom(&twoBytes));
  EXPECT_FALSE(StringHelper::HasUtf8Bom(nullptr));
  EXPECT_TRUE(StringHelper::RemoveUtf8Bom(marker).empty());
  EXPECT_EQ(StringHelper::RemoveUtf8Bom(twoBytes), twoBytes);
}

TEST(HashHelperTest, Md5IsUpperCaseHexPairsJoinedByHyphens) {
  const std::string hash = HashHelper::ComputeMD5Hash("");
  EXPECT_EQ(hash, "D4-1D-8C-D9-8F-00-B2-04-E9-80-09-98-EC-F8-42-7E");
  // 16 bytes give 32 hex digits, and the 15 hyphens between the pairs make 47.
  EXPECT_EQ(hash.size(), 47u);
  const std::string text = "text";
  EXPECT_EQ(TextAssetHelper::GetString(&text), "text");
  // The type is spelled out because nullptr gives the template nothing to deduce from. Null input
  // gives no value and does not throw.
  EXPECT_EQ(TextAssetHelper::GetString<std::string>(nullptr), std::nullopt);
}

TEST(CollectionHelpersTest, FastRemoveMergeAndSets) {
  std::vector<std::string> list{"a", "b", "c"};
  // The last element fills the hole instead of everything shifting down, so a, b, c becomes c, b.
  // Callers lose the order of the list.
  ListHelper::FastRemove(list, 0);
  EXPECT_EQ(list, (std::vector<std::string>{"c", "b"}));
  // Passing a string selects removal by value, and a value that is absent changes nothing.
  ListHelper::FastRemove(list, std::string("zz"));
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(ArrayHelper::IndexOf(list, std::string("b")), 1);
  ListHelper::FastRemove(list, 1);
  EXPECT_EQ(list, (std::vector<std::string>{"c"}));
  // One element is left, so index 1 equals the size and is already out of range.
  EXPECT_THROW(ListHelper::FastRemove(list, 1), System::ArgumentOutOfRangeException);

  const std::vector<std::any> first{1, 2};
  const std::vector<std::any> second{3};
  const auto merged = ListHelper::Merge(first, second);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(std::any_cast<int>(merged[2]), 3);
  // Merge builds a new list, so the first input keeps its two items.
  EXPECT_EQ(first.size(), 2u);
  // Wrapping 9 in std::any appends it as a single item.
  EXPECT_EQ(ListHelper::Merge(first, std::any(9)).size(), 3u);

  const std::set<int> set{2, 1};
  EXPECT_EQ(HashSetHelper::ToArray(&set), (std::vector<int>{1, 2}));
  // A null set gives an empty optional, which callers can tell apart from an empty set.
  EXPECT_FALSE(HashSetHelper::ToArray<std::set<int>>(nullptr).has_value());
  Core::Tuple<int, std::string> pair(1, "x");
  EXPECT_EQ(pair.Value2, "x");
}

TEST(CollectionHelpersTest, RequireRoomAndCopyToAcceptExactlyWhatFits) {
  const int array[4] = {};
  EXPECT_NO_THROW(ArrayHelper::RequireRoom(array, 0, 4));
  // An index equal to the length is allowed as long as nothing is to be written there.
  EXPECT_NO_THROW(ArrayHelper::RequireRoom(array, 4, 0));
  EXPECT_NO_THROW(ArrayHelper::RequireRoom(std::vector<int>(3), 1, 2));
  // 1 + 4 is 5, one more than the array holds. The negative index below is refused even though the
  // count is 0.
  EXPECT_THROW(ArrayHelper::RequireRoom(array, 1, 4), System::ArgumentException);
  EXPECT_THROW(ArrayHelper::RequireRoom(array, -1, 0), System::ArgumentException);

  const std::vector<int> from{7, 8};
  int into[3] = {};
  ArrayHelper::CopyTo(from.begin(), from.end(), into, 1);
  EXPECT_EQ(into[1], 7);
  EXPECT_EQ(into[2], 8);
  // Two items from index 2 would need four slots, and the target has three.
  EXPECT_THROW(ArrayHelper::CopyTo(from.begin(), from.end(), into, 2), System::ArgumentException);
}

struct Marked : Attribute {};
struct Other : Attribute {};
// Abstract, yet it can still be registered, because the table describes types and needs no
// instance.
struct Shape {
  virtual ~Shape() = default;
  virtual float Area() const = 0;
};
struct Square : Shape {
  float Area() const override { return 1; }
};
struct Tile : Square {};

// The initialiser runs before any test and fills the table exactly once. Marked sits on Shape and
// Other on Square, while Tile has no attribute of its own and lives in a second assembly.
const bool kRegistered = [] {
  TypeRegistry::Register<Shape>("Geometry", "Demo.Shape", {std::make_shared<Marked>()});
  TypeRegistry::Register<Square, Shape>("Geometry", "Demo.Square", {std::make_shared<Other>()});
  TypeRegistry::Register<Tile, Square>("Tiles", "Demo.Tile");
  return true;
}();

TEST(ReflectionHelpersTest, LooksTypesUpInTheRegistrationTable) {
  ASSERT_TRUE(kRegistered);
  const Assembly* geometry = TypeRegistry::FindAssembly("Geometry");
  ASSERT_NE(geometry, nullptr);
  EXPECT_EQ(AssemblyHelper::TryGetTypes(*geometry).size(), 2u);
  // The short name is enough, without its "Demo." prefix, and letter case is ignored.
  EXPECT_EQ(AssemblyHelper::GetTypeWithPartialName(geometry, "sQuArE")->FullName(), "Demo.Square");
  EXPECT_EQ(AssemblyHelper::GetTypeWithPartialName(geometry, "Circle"), nullptr);
  EXPECT_EQ(AssemblyHelper::GetTypeWithPartialName(nullptr, "Square"), nullptr);

  // Shape counts as its own child here, which makes two with Square. Passing true leaves one. Tile
  // is in the other assembly and is not counted.
  EXPECT_EQ(AssemblyHelper::GetTypeByParent<Shape>(*geometry, false).size(), 2u);
  EXPECT_EQ(AssemblyHelper::GetTypeByParent<Shape>(*geometry, true).size(), 1u);

  const std::type_index marked = typeid(Marked);
  const std::type_index square = typeid(Square);
  EXPECT_EQ(AssemblyHelper::GetTypeByAttribute(marked).size(), 3u);  // inherited marks count
  // The second argument narrows the result to Square and what derives from it. Tile is found too,
  // so this overload searches across assemblies.
  EXPECT_EQ(AssemblyHelper::GetTypeByAttribute(marked, &square).size(), 2u);
  EXPECT_EQ(AssemblyHelper::GetTypeByAttribute(*geometry, typeid(Other)).size(), 1u);

  const TypeInfo* tile = TypeRegistry::Find(typeid(Tile));
  // Both attributes are inherited: Other from Square and Marked from Shape.
  EXPECT_EQ(MemberInfoHelper::GetAttributes<Attribute>(tile)->size(), 2u);
  EXPECT_NE(MemberInfoHelper::GetAttribute<Other>(tile), nullptr);
  EXPECT_FALSE(MemberInfoHelper::GetAttributes<Other>(nullptr).has_value());
}

}  // namespace
}  // namespace Framework::Helpers
