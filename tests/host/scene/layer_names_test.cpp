/*
 * Checks looking layers up by name and by number, with -1 for an unknown name and a refusal for
 * number 32.
 */
#include <gtest/gtest.h>

#include "host/scene/layer_names.h"

namespace host {
namespace {

TEST(LayerNamesTest, BuiltInAndProjectNames) {
  EXPECT_EQ(LayerNames::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerNames::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerNames::NameToLayer("Enemies"), -1);
  EXPECT_EQ(LayerNames::NameToLayer(""), -1);
  ASSERT_TRUE(LayerNames::SetName(9, "Enemies"));
  EXPECT_EQ(LayerNames::NameToLayer("Enemies"), 9);
  EXPECT_EQ(LayerNames::LayerToName(9), "Enemies");
  EXPECT_FALSE(LayerNames::SetName(32, "Nope"));
  EXPECT_EQ(LayerNames::LayerToName(-1), "");
  // Takes the name off again, since the table is static and outlives this test.
  LayerNames::SetName(9, "");
  EXPECT_EQ(LayerNames::NameToLayer("Enemies"), -1);
}

}  // namespace
}  // namespace host
