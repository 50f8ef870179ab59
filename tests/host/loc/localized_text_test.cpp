/*
 * Covers a localized label built while its parent is inactive: it must show a language chosen
 * before the parent is switched on, and follow later changes too.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/loc/localization.h"
#include "host/loc/localized_text.h"
#include "host/scene/scene_object.h"
#include "host/ui/ui_text.h"

namespace host {
namespace {

TEST(LocalizedText, ATextBuiltUnderAnInactiveObjectShowsTheLanguageChosenMeanwhile) {
  Localization& loc = Localization::Shared();
  loc.SetTable("English", {{"Test", {{"Hello", "Hello"}}}});
  loc.SetTable("Italian", {{"Test", {{"Hello", "Ciao"}}}});
  ASSERT_TRUE(loc.SetCurrentLanguage("English"));
  Engine engine;
  SceneObject& group = engine.GetScene().CreateObject("Group");
  group.SetActive(false);
  SceneObject& label = engine.GetScene().CreateObject("Label", &group);
  auto& text = label.AddComponent<UIText>();
  label.AddComponent<LocalizedText>().SetTerm("Test/Hello");
  EXPECT_EQ(text.Text(), "Hello");

  ASSERT_TRUE(loc.SetCurrentLanguage("Italian"));
  // The text is checked only after activation; what it holds while the group is inactive is left
  // open.
  group.SetActive(true);
  EXPECT_EQ(text.Text(), "Ciao");
  // The label is active now, so it must follow the switch without another activation.
  ASSERT_TRUE(loc.SetCurrentLanguage("English"));
  EXPECT_EQ(text.Text(), "Hello");
}

}  // namespace
}  // namespace host
