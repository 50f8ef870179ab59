#pragma once

#include <cstdint>
#include <string>

#include "host/scene/component.h"

namespace host {
class TextRenderer;
}

namespace Kovra::Examples {

// One row of a leaderboard: rank, shortened name and score.
class LeaderBoardItem : public host::Component {
 public:
  host::TextRenderer* name = nullptr;
  host::TextRenderer* score = nullptr;
  host::TextRenderer* num = nullptr;

  // Ranks 1 to 3 hide the number (they show a medal); names over 10 characters are cut
  // to 8 and "...".
  void SetValue(int32_t playerIndex, const std::string& playerName, const std::string& playerScore);
  int32_t Index() const { return mIndex; }
  void Index(int32_t index) { mIndex = index; }

 private:
  int32_t mIndex = 0;
};

class LeaderPage : public host::Component {};

// Receives the callbacks of an outside sign-in service; it only reports them.
class Vizzo1SdkManager : public host::Component {
 public:
  void ConnectionFailedCallBack();
  void DisConnectionSucceedCallBack(const std::string& arg);
  void DisConnectionFailedCallBack();
};

}  // namespace Kovra::Examples
