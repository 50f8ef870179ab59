/*
 * Tests calling methods by a registered name, on one object and across the components of a scene
 * object, and the order of the type registry. Classes register their names in their constructors,
 * and the calls leave traces in a vector or a counter owned by the test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/util/named_methods.h"

namespace host {
namespace {

class Receiver : public Component, public NamedMethods {
 public:
  explicit Receiver(std::vector<std::string>* calls) : calls_(calls) {
    RegisterMethod<&Receiver::Ping>("Ping", this);
  }
  void Ping() { calls_->push_back("ping " + Name()); }

 private:
  std::vector<std::string>* calls_;
};

class Twice : public NamedMethods {
 public:
  explicit Twice(int* count) {
    // The pointer is captured by value, so the counter must outlive this object.
    RegisterMethod("Go", [count] { *count += 1; });
    RegisterMethod("Go", [count] { *count += 10; });
  }
};

TEST(NamedMethodsTest, LookupByNameRefusesOverloadsButInvokeRunsAll) {
  int count = 0;
  Twice twice(&count);
  EXPECT_EQ(twice.MethodCount("Go"), 2u);
  EXPECT_FALSE(twice.FindMethod("Go"));
  EXPECT_FALSE(twice.FindMethod("Missing"));
  EXPECT_TRUE(twice.InvokeMethod("Go"));
  // 1 + 10 shows that both overloads ran, once each.
  EXPECT_EQ(count, 11);
  EXPECT_FALSE(twice.InvokeMethod("Missing"));
}

TEST(NamedMethodsTest, SendMessageReachesOnlyComponentsThatHaveTheMethod) {
  Engine engine;
  std::vector<std::string> calls;
  SceneObject& object = engine.GetScene().CreateObject("holder");
  object.AddComponent<Receiver>(&calls);
  object.AddComponent<Component>();
  object.AddComponent<Receiver>(&calls);
  // Counts the two receivers; the plain component between them has no named methods and is passed
  // over.
  EXPECT_EQ(SendMessage(object, "Ping"), 2u);
  EXPECT_EQ(calls, (std::vector<std::string>{"ping holder", "ping holder"}));
  EXPECT_EQ(SendMessage(object, "Nothing"), 0u);
}

TEST(TypeRegistryTest, KeepsRecordsInRegistrationOrder) {
  // The registry is static and may already hold records, so positions are taken relative to its
  // present size.
  const size_t before = TypeRegistry::Types().size();
  TypeRegistry::Register({"A.First", {"Run"}, {}});
  TypeRegistry::Registrar second({"A.Second", {}, {"Value"}});
  const auto types = TypeRegistry::Types();
  ASSERT_EQ(types.size(), before + 2);
  EXPECT_EQ(types[before].fullName, "A.First");
  EXPECT_EQ(types[before + 1].properties, std::vector<std::string>{"Value"});
}

}  // namespace
}  // namespace host
