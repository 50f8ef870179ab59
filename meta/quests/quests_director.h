#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/singletons/singo.h"
#include "host/scene/component.h"
#include "meta/quests/quest_goals.h"
#include "navigation/transit.h"

// Checks the quests each time the lose screen comes in after a game; a quest met for the
// first time is stored for good, at once, and announced for its reward.
class QuestsDirector : public Singo<QuestsDirector> {
 public:
  const Quest* GetQuest(int32_t idQuest) const;
  std::string GetQuestDescription(int32_t idQuest, bool forceShowIfSecret);
  void ForceQuestAchievement(int32_t idQuest);
  void AddAchievedQuest_n_Save(int32_t questId);
  void CheckQuestsGoalAchieved();
  const std::set<int32_t>& AchievedQuest() const { return achievedQuest; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnTransition(Transit transit);

  std::vector<Quest> quests;
  std::map<int32_t, size_t> questTable;
  std::set<int32_t> achievedQuest;
};

// The rewards of achieved quests, given one per arrival at home. The pending list is
// stored, and committed, at every change: a reward is never lost to a killed game.
class QuestRewarder : public host::Component {
 public:
  const std::vector<int32_t>& Pending() const { return _questToBeRewarded; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnQuestAchieved(int32_t id);
  void SendRewardOrder(int32_t id);
  void Store();

  std::vector<int32_t> _questToBeRewarded;
};
