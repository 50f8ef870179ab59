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
#include "tests/characters/economy_fixture.h"
#include "tests/support/switch_off_deed.h"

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

// The button area's six groups, all on; the second one's switching off destroys something.
class ButtonGroupsTest : public EconomyFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    host::Scene& scene = engine.GetScene();
    view = &scene.CreateObject("Buttons").AddComponent<CharButtonsShowerView>();
    for (host::Ref<host::SceneObject>* group : {&view->charIsPlayableGO, &view->onlyByGachineGO, &view->onlyByFacebook,
                                               &view->onlyByTwitter, &view->onlyByQuestGO, &view->watchForMore}) {
      *group = &scene.CreateObject("Group");
      groups.push_back(*group);
    }
  }

  CharButtonsShowerView* view = nullptr;
  std::vector<host::Ref<host::SceneObject>> groups;
};

// Showing the playable group for an open character switches the others off one by one: a
// switch that destroys the next group passes over it, one that destroys the view ends there.
TEST_P(ButtonGroupsTest, ASwitchThatDestroysAGroupOrTheViewIsFollowedByHandle) {
  const bool viewGoes = GetParam();
  host::SceneObject& victim = viewGoes ? view->Object() : *groups[2];
  groups[1]->AddComponent<test_support::SwitchOffDeed>().deed = [this, &victim] { engine.GetScene().DestroyImmediate(victim); };
  pgSIG::Char().CharSelected.Fire(CharBij::GetDefaultOpenChars().front());
  EXPECT_TRUE(groups[0]->ActiveSelf());
  EXPECT_FALSE(groups[1]->ActiveSelf());
  EXPECT_EQ(static_cast<bool>(groups[2]), viewGoes);
  for (size_t i = 2; i < groups.size(); ++i) {
    if (groups[i]) {
      EXPECT_EQ(groups[i]->ActiveSelf(), viewGoes) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Victims, ButtonGroupsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "View" : "NextGroup");
                         });

}  // namespace
