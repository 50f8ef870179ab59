/*
 * Takes quest descriptions from QuestsDirector, either for a button's label or for other screens
 * that find the publisher through the Keeper. Both paths first check that the director is in the
 * scene.
 */
#include "meta/quests/locked_by_quest_button_view.h"

#include "characters/catalogue/char_bij.h"
#include "core/keeper/keeper.h"
#include "host/ui/ui_text.h"
#include "meta/quests/quests_director.h"

void LockedByQuestButtonView::SetInfo(IDCharacter idChar) {
  if (infoText == nullptr || !QuestsDirector::isInScene()) return;
  // The false leaves a secret quest's goal unforced.
  infoText->SetText(QuestsDirector::me()->GetQuestDescription(CharBij::GetQuestIdByCharId(idChar), false));
}

std::string QuestDescriptionsPublisher::GetQuestDescription(int32_t idQuest, bool forceShowIfSecret) {
  // Callers get an empty text when no director is in the scene.
  if (!QuestsDirector::isInScene()) return {};
  return QuestsDirector::me()->GetQuestDescription(idQuest, forceShowIfSecret);
}

void QuestDescriptionsPublisher::OnCreate() {
  Morvane::Library::Keeper::Keeper::PushAs<IQuestDescriptions>(this);
}
