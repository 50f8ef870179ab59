/*
 * Records achieved quests and queues their rewards for the next arrivals at home. QuestsDirector
 * tests the goals on the way from game to lose screen, stores the ids newly met and fires a signal
 * for each. QuestRewarder listens for it, keeps a separate stored list of ids still to be paid,
 * and removes an id when its queued alert runs. The daily chain reaches the director through a
 * static hook that is set and cleared with it.
 */
#include "meta/quests/quests_director.h"

#include <algorithm>

#include "characters/catalogue/rewards_bij.h"
#include "registry/pg_dav.h"
#include "registry/pg_sig.h"
#include "foundation/log/jlog.h"
#include "host/log/log.h"
#include "host/scene/ref.h"
#include "host/store/store_hold.h"
#include "meta/daily/daily_chain_controller.h"
#include "ui/background/ingame_alerts_director.h"
#include "navigation/juliet.h"

void QuestsDirector::OnCreate() {
  Singo<QuestsDirector>::OnCreate();
  quests = QuestBij::GetInitialQuestSettings();
  // The table holds positions in quests, which stay right as long as that vector is not reordered.
  // It must be filled before the stored ids are read, since it decides which of them are known.
  for (size_t i = 0; i < quests.size(); ++i) questTable.emplace(quests[i].Id, i);
  achievedQuest.clear();
  std::string loaded;
  for (int32_t id : pgDAV::AchievedQuests().Load()) {
    // The id is dropped from memory here; it leaves the disk at the next save, which writes the
    // whole set.
    if (!questTable.contains(id)) {
      host::Log::Warning("Quests: stored quest " + std::to_string(id) + " is not a quest; dropped");
      continue;
    }
    achievedQuest.insert(id);
    loaded += std::to_string(id) + ", ";
  }
  JLog::Quests([&loaded] { return "Loaded achieved quests: " + loaded; });
  Juliet::TransitionEvent().Add(Juliet::TransitionHandler::Bind<&QuestsDirector::OnTransition>(this));
  // The hook captures no pointer and looks the director up when called, so a call without one in
  // the scene does nothing.
  DailyChainController::forceQuestAchievement = [](int32_t id) {
    if (QuestsDirector::isInScene()) QuestsDirector::me()->ForceQuestAchievement(id);
  };
}

void QuestsDirector::OnDestroy() {
  Juliet::TransitionEvent().Remove(Juliet::TransitionHandler::Bind<&QuestsDirector::OnTransition>(this));
  DailyChainController::forceQuestAchievement = nullptr;
  Singo<QuestsDirector>::OnDestroy();
}

void QuestsDirector::OnTransition(Transit transit) {
  if (transit.current == IDUI::M::S2GP && transit.next == IDUI::M::S4Lose &&
      transit.state == Transit::State::S5_InBetween) {
    CheckQuestsGoalAchieved();
  }
}

// The pointer leads into quests, so it is valid only while that vector is unchanged; callers must
// handle null for an unknown id.
const Quest* QuestsDirector::GetQuest(int32_t idQuest) const {
  const auto found = questTable.find(idQuest);
  if (found == questTable.end()) {
    host::Log::Error("Quest not found: " + std::to_string(idQuest));
    return nullptr;
  }
  return &quests[found->second];
}

std::string QuestsDirector::GetQuestDescription(int32_t idQuest, bool forceShowIfSecret) {
  const Quest* quest = GetQuest(idQuest);
  return quest != nullptr ? quest->QuestGoal->GetDescription(forceShowIfSecret) : std::string();
}

void QuestsDirector::ForceQuestAchievement(int32_t idQuest) {
  const Quest* quest = GetQuest(idQuest);
  if (quest == nullptr) return;
  // The two goal interfaces are unrelated, so the cast crosses between them at run time; in the
  // quest table, only the play-days goal passes.
  auto* ruled = dynamic_cast<IQuestGoalRuled*>(quest->QuestGoal.get());
  if (ruled == nullptr) {
    host::Log::Error("Quest not ruled.");
    return;
  }
  ruled->Achieve();
  AddAchievedQuest_n_Save(idQuest);
}

void QuestsDirector::AddAchievedQuest_n_Save(int32_t questId) {
  achievedQuest.insert(questId);
  pgDAV::AchievedQuests().Save(std::vector<int32_t>(achievedQuest.begin(), achievedQuest.end()), true);
}

void QuestsDirector::CheckQuestsGoalAchieved() {
  // An achieved quest and its reward-to-come reach the disk together.
  host::StoreHold hold;
  for (const Quest& quest : quests) {
    const bool met = quest.QuestGoal->CheckAchievement();
    // A goal of the "best" kind stays met after its target is passed, so the stored set is what
    // stops a second announcement. One game may meet several: a high score of 120 meets quests 100
    // and 101.
    if (!met || achievedQuest.contains(quest.Id)) continue;
    AddAchievedQuest_n_Save(quest.Id);
    pgSIG::Quests().QuestAchieved.Fire(quest.Id);
    JLog::Quests([id = quest.Id] { return "Achieved: " + std::to_string(id); });
  }
}

void QuestRewarder::OnCreate() {
  pgSIG::Quests().QuestAchieved.AddListener<&QuestRewarder::OnQuestAchieved>(this);
  _questToBeRewarded.clear();
  _questToBeRewarded.reserve(10);
  for (int32_t id : pgDAV::QuestsToBeRewarded().Load()) _questToBeRewarded.push_back(id);
}

// Queued callbacks do not outlast the process, so ids loaded from storage need new orders.
void QuestRewarder::OnStart() {
  for (int32_t id : _questToBeRewarded) SendRewardOrder(id);
}

void QuestRewarder::OnDestroy() {
  pgSIG::Quests().QuestAchieved.RemoveListener<&QuestRewarder::OnQuestAchieved>(this);
  Store();
}

void QuestRewarder::OnQuestAchieved(int32_t id) {
  _questToBeRewarded.push_back(id);
  // Stored before the order is queued, so the id is found again if the game closes before the
  // alert runs.
  Store();
  SendRewardOrder(id);
}

void QuestRewarder::SendRewardOrder(int32_t id) {
  // An id without a reward gets an empty function; its alert still runs and takes the id off the
  // list.
  const std::function<void()>* reward = RewardsBij::Find(id);
  host::Ref<QuestRewarder> self(this);
  // The reward and the end of its wait reach the disk together.
  IngameAlertsDirector::me()->EnqueueAlertForHomeEntering(
      [self, id, reward = reward != nullptr ? *reward : std::function<void()>{}] {
        host::StoreHold hold;
        if (reward) reward();
        if (!self) return;
        auto& list = self->_questToBeRewarded;
        const auto at = std::find(list.begin(), list.end(), id);
        if (at != list.end()) list.erase(at);
        self->Store();
      },
      {});
}

void QuestRewarder::Store() { pgDAV::QuestsToBeRewarded().Save(_questToBeRewarded, true); }
