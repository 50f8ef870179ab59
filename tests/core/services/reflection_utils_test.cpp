/*
 * Checks that fields can be read by name, including private, static and inherited ones, after they
 * were registered through pointers. The lookup starts from the object's run-time class and goes on
 * to its base. The requested type must be the field's own, and an unknown name fails with a
 * different exception than a wrong type.
 */
#include "core/util/reflection_utils.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>

namespace {

using Morvane::Library::Reflection::ReflectionUtils;

class Shape {
 public:
  // Makes the class polymorphic, without which the run-time class could not be told from a base
  // reference.
  virtual ~Shape() = default;
  int sides = 0;
};

// A path that keeps its measured length to itself, as the tweening service's path does.
class MeasuredPath : public Shape {
 public:
  explicit MeasuredPath(float measured) : length(measured) {}
  // Has to be a member, since the private fields can be named only inside the class. The static
  // field's pointer is a plain int pointer that carries no class, so the class is given as a
  // template argument.
  static void RegisterFields() {
    ReflectionUtils::RegisterField("length", &MeasuredPath::length);
    ReflectionUtils::RegisterStaticField<MeasuredPath>("created", &created);
  }

 private:
  float length;
  static inline int created = 3;
};

class ReflectionUtilsTest : public ::testing::Test {
 protected:
  // Runs before each test, so registering the same field again has to be harmless.
  void SetUp() override {
    MeasuredPath::RegisterFields();
    ReflectionUtils::RegisterField("sides", &Shape::sides);
  }
};

TEST_F(ReflectionUtilsTest, ReadsPrivateAndStaticFieldsByTheRunTimeClass) {
  const MeasuredPath path(12.5f);
  const Shape& seenAsBase = path;
  EXPECT_FLOAT_EQ(ReflectionUtils::GetInstanceField<float>(path, "length"), 12.5f);
  EXPECT_FLOAT_EQ(ReflectionUtils::GetInstanceField<float>(seenAsBase, "length"), 12.5f)
      << "held through its base, the object is still a measured path";
  EXPECT_EQ(ReflectionUtils::GetInstanceField<int>(path, "created"), 3);
  Shape plain;
  plain.sides = 4;
  EXPECT_EQ(ReflectionUtils::GetInstanceField<int>(plain, "sides"), 4);
  EXPECT_EQ(ReflectionUtils::GetInstanceField<int>(seenAsBase, "sides"), 0) << "inherited, read through the base";
}

TEST_F(ReflectionUtilsTest, UnknownNamesAndWrongTypesFail) {
  const MeasuredPath path(1.0f);
  EXPECT_THROW(ReflectionUtils::GetInstanceField<float>(path, "width"), std::invalid_argument);
  // No conversion takes place: asking for an int from a float field throws.
  EXPECT_THROW(ReflectionUtils::GetInstanceField<int>(path, "length"), std::bad_any_cast);
  Shape plain;
  EXPECT_THROW(ReflectionUtils::GetInstanceField<float>(plain, "length"), std::invalid_argument)
      << "another class's field is not this one's";
}

}  // namespace
