#pragma once

#include <cstdint>
#include <string>

#include "characters/catalogue/quest_texts.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace host {
class UIText;
}

// The label of a locked quest character on the selection screen: its quest's goal, or
// that the goal is a secret.
class LockedByQuestButtonView : public host::Component, public ILockedByQuestButton {
 public:
  host::Ref<host::UIText> infoText;

  void SetInfo(IDCharacter idChar) override;
};

// Publishes the quests' descriptions to the characters' screens, which cannot reach the
// quests themselves.
class QuestDescriptionsPublisher : public host::Component, public IQuestDescriptions {
 public:
  std::string GetQuestDescription(int32_t idQuest, bool forceShowIfSecret) override;

 protected:
  void OnCreate() override;
};
