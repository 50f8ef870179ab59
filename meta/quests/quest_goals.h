#pragma once

#include <cstdint>
#include <functional>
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

class QuestGoalBase : public IQuestGoal {
 public:
  QuestGoalBase(int32_t target, bool secret) : target_(target), secret_(secret) {}
  float GetCompletionPerc() override;
  int32_t TargetValue() const override { return target_; }
  bool SecretDescription() const override { return secret_; }
  std::string GetDescription(bool forceShowIfSecret) override;
  virtual int32_t GetCheckValue() = 0;
  virtual std::string GetExplicitDescription() = 0;

 private:
  int32_t target_;
  bool secret_;
};

// One goal of the table: what it measures, at least or exactly the target, its
// description term and what follows it.
class TableQuestGoal : public QuestGoalBase {
 public:
  using Measure = std::function<int32_t()>;
  using Suffix = std::function<std::string(TableQuestGoal&)>;
  TableQuestGoal(int32_t target, bool secret, bool exactly, const char* term, Measure measure, Suffix suffix = {})
      : QuestGoalBase(target, secret), exactly_(exactly), term_(term), measure_(std::move(measure)),
        suffix_(std::move(suffix)) {}
  bool CheckAchievement() override;
  float GetCompletionPerc() override;
  int32_t GetCheckValue() override { return measure_ ? measure_() : 0; }
  std::string GetExplicitDescription() override;

 private:
  bool exactly_;
  const char* term_;
  Measure measure_;
  Suffix suffix_;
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
