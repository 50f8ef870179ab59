#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "characters/catalogue/char_bij.h"
#include "characters/catalogue/character_identifier.h"
#include "characters/selection/char_sel_screen.h"
#include "host/engine/engine.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "host/ui/rect_transform.h"
#include "registry/pg_sig.h"

namespace {

// Hears every selection and does its deed on the first.
struct SelectionEar {
  std::vector<IDCharacter> heard;
  std::function<void()> deed;
  void Selected(IDCharacter id) {
    heard.push_back(id);
    if (deed) std::exchange(deed, nullptr)();
  }
};

// Two slots stand in the selector at once; the first one's selection is heard first.
class CharSelectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Scene& scene = engine.GetScene();
    selector = &scene.CreateObject("Selector").AddComponent<CharSelector>();
    strip = &scene.CreateObject("Strip").AddComponent<host::RectTransform>();
    selector->content = strip;
    for (size_t i = 0; i < 2; ++i) {
      chars.push_back(CharBij::GetAllChars_list()[i]);
      host::SceneObject& slot = scene.CreateObject("Char_" + std::string(CharBij::ValueName(chars.back())), &strip->Object());
      slot.AddComponent<CharacterIdentifier>();
      selector->slots.emplace_back(&slot.AddComponent<host::RectTransform>());
    }
    pgSIG::Char().CharSelected.AddListener<&SelectionEar::Selected>(&ear);
  }
  void TearDown() override { pgSIG::Char().CharSelected.RemoveListener<&SelectionEar::Selected>(&ear); }

  host::Engine engine;
  CharSelector* selector = nullptr;
  host::RectTransform* strip = nullptr;
  std::vector<IDCharacter> chars;
  SelectionEar ear;
};

// What a selection's listener destroys at once.
enum class Victim { Selector, Strip, NextSlot };

class CharSelectorVictimTest : public CharSelectorTest, public ::testing::WithParamInterface<Victim> {};

// The walk stops with the selector or the strip, and passes over the slot that is gone.
TEST_P(CharSelectorVictimTest, ASelectionThatDestroysWhatTheWalkReadsIsTheLastOfItsFrame) {
  host::SceneObject& target = GetParam() == Victim::Selector ? selector->Object()
                              : GetParam() == Victim::Strip  ? strip->Object()
                                                             : selector->slots[1]->Object();
  ear.deed = [this, &target] { engine.GetScene().DestroyImmediate(target); };
  engine.StepFrame();
  EXPECT_EQ(ear.heard, std::vector<IDCharacter>{chars[0]});
}

INSTANTIATE_TEST_SUITE_P(Victims, CharSelectorVictimTest,
                         ::testing::Values(Victim::Selector, Victim::Strip, Victim::NextSlot),
                         [](const ::testing::TestParamInfo<Victim>& info) {
                           return std::string(info.param == Victim::Selector ? "Selector"
                                              : info.param == Victim::Strip  ? "Strip"
                                                                             : "NextSlot");
                         });

TEST_F(CharSelectorTest, EachSlotEnteringTheSelectorIsSelectedOnce) {
  engine.StepFrame();
  engine.StepFrame();
  EXPECT_EQ(ear.heard, chars);
}

}  // namespace
