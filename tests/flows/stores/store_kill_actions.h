#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/catalogue/char_bij.h"
#include "tests/flows/main_road/game_run.h"

// The player actions the store kill test cuts short, shared by the test and the program
// that plays each of them in a process of its own (kill_run/).
namespace store_kill {

// What the checks read, the same way in the killed run and after it.
struct Stored {
  float coins = 0;
  std::vector<int32_t> open;
  int32_t giftStep = 0;
  int32_t gifts = 0;
  int32_t dailyIndex = 0;
  std::string rewardsToCome;
  int pushes = 0;           // files waiting in the push spool
  int32_t permission = -1;  // the notification question's answer; -1 for none

  bool Owns(IDCharacter id) const;
};

void to_json(nlohmann::json& j, const Stored& s);
void from_json(const nlohmann::json& j, Stored& s);

// The files waiting in the push spool of a data folder.
int PushFiles(const std::filesystem::path& data);
// A first start stores no list until something opens: the characters everybody owns.
std::vector<int32_t> OpenOrDefault(std::optional<std::vector<int32_t>> stored);

struct Action {
  const char* name;
  std::function<void(GameRun&)> prepare;  // committed before the action starts
  std::function<void(GameRun&)> act;
  // The action happened, read from what is stored; `before` as it stood when it started.
  std::function<bool(const Stored& before, const Stored& now)> paid;
  std::function<bool(const Stored& before, const Stored& now)> delivered;
  // Checked after the next start, which must make it whole.
  bool finishedByRestart = false;
};

std::span<const Action> Actions();
const Action* FindAction(std::string_view name);

// The cut points of a run: each commit, and the moments an action marks. The process ends
// with status 3 right after point number `cutAfter` (never when 0); Passed() counts them.
void CutAfter(int cutAfter);
void CutPoint();
int Passed();
inline constexpr int kCutStatus = 3;

}  // namespace store_kill
