#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A quest's goal: a game statistic compared with a target.
class IQuestGoal {
 public:
  virtual ~IQuestGoal() = default;
  virtual bool CheckAchievement() = 0;
  virtual float GetCompletionPerc() = 0;
  virtual int32_t TargetValue() const = 0;
  virtual bool SecretDescription() const = 0;
  virtual std::string GetDescription(bool forceShowIfSecret) = 0;
};

// A goal met from outside.
class IQuestGoalRuled {
 public:
  virtual ~IQuestGoalRuled() = default;
  virtual void Achieve() = 0;
};

// A goal measured from the game's statistics: a value compared with the target.
class QuestGoalBase : public IQuestGoal {
 public:
  QuestGoalBase(int32_t target, bool secret) : target_(target), secret_(secret) {}
  float GetCompletionPerc() override;
  int32_t TargetValue() const override { return target_; }
  bool SecretDescription() const override { return secret_; }
  std::string GetDescription(bool forceShowIfSecret) override;
  virtual int32_t GetCheckValue() = 0;
  virtual std::string GetExplicitDescription() = 0;

 protected:
  // The goal's localised term with the target in its place.
  std::string TermWithTarget(const char* term) const;

 private:
  int32_t target_;
  bool secret_;
};

// Met once the measured value reaches the target.
class QuestGoalBaseBest : public QuestGoalBase {
 public:
  using QuestGoalBase::QuestGoalBase;
  bool CheckAchievement() override { return GetCheckValue() >= TargetValue(); }
};

// Met only while the measured value is the target exactly; progress is all or nothing.
class QuestGoalBaseExactly : public QuestGoalBase {
 public:
  using QuestGoalBase::QuestGoalBase;
  bool CheckAchievement() override { return GetCheckValue() == TargetValue(); }
  float GetCompletionPerc() override { return CheckAchievement() ? 1.0f : 0.0f; }
};

// The all-time high score, with the best so far after the goal.
class Score_Best_AllTime_QuestGoal : public QuestGoalBaseBest {
 public:
  using QuestGoalBaseBest::QuestGoalBaseBest;
  int32_t GetCheckValue() override;
  std::string GetExplicitDescription() override;
};

// The score of the game just ended.
class Score_Exactly_Onegame_QuestGoal : public QuestGoalBaseExactly {
 public:
  using QuestGoalBaseExactly::QuestGoalBaseExactly;
  int32_t GetCheckValue() override;
  std::string GetExplicitDescription() override;
};

// The games played in all; the count so far shows once most of the way is done.
class PlayedGames_Best_Total_QuestGoal : public QuestGoalBaseBest {
 public:
  static constexpr float COMPL_RATE_FOR_SHOWING_CURRENT_PLAYED = 0.66f;
  using QuestGoalBaseBest::QuestGoalBaseBest;
  int32_t GetCheckValue() override;
  std::string GetExplicitDescription() override;
};

// The longest run of perfect parks in the game just ended.
class PerfectTaps_Exactly_Inarow_QuestGoal : public QuestGoalBaseExactly {
 public:
  using QuestGoalBaseExactly::QuestGoalBaseExactly;
  int32_t GetCheckValue() override;
  std::string GetExplicitDescription() override;
};

// Today's growths, always with the count so far.
class Growths_Best_Oneday_QuestGoal : public QuestGoalBaseBest {
 public:
  using QuestGoalBaseBest::QuestGoalBaseBest;
  int32_t GetCheckValue() override;
  std::string GetExplicitDescription() override;
};

// The good parks, which cut the character, in the game just ended.
class Shrinks_Exactly_Onegame_QuestGoal : public QuestGoalBaseExactly {
 public:
  using QuestGoalBaseExactly::QuestGoalBaseExactly;
  int32_t GetCheckValue() override;
  std::string GetExplicitDescription() override;
};

// Five days of the daily chain in a row: met only when the chain says so.
class PlayDays_Best_Inarow_QuestGoal : public IQuestGoal, public IQuestGoalRuled {
 public:
  PlayDays_Best_Inarow_QuestGoal(int32_t target, bool secret) : target_(target), secret_(secret) {}
  void Achieve() override { isAchieved = true; }
  bool CheckAchievement() override { return isAchieved; }
  float GetCompletionPerc() override { return isAchieved ? 1.0f : 0.0f; }
  int32_t TargetValue() const override { return target_; }
  bool SecretDescription() const override { return secret_; }
  std::string GetDescription(bool forceShowIfSecret) override;

  bool isAchieved = false;

 private:
  int32_t target_;
  bool secret_;
};

struct Quest {
  int32_t Id = 0;
  std::shared_ptr<IQuestGoal> QuestGoal;
};

class QuestBij {
 public:
  // The fifteen quests in the order of every check.
  static std::vector<Quest> GetInitialQuestSettings();
};
