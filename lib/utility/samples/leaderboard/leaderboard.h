#pragma once

#include <cstdint>
#include <string>

#include <memory>
#include <vector>

#include "host/math/plane.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "lib/utility/runtime/time/pasr_timer.h"
#include "lib/utility/samples/input/input_manager.h"

namespace host {
class Camera;
class TextRenderer;
class Transform;
}

namespace platform {
class IGameServices;
struct LeaderboardEntry;
}

namespace Kovra::Examples {

// One row of a leaderboard: rank, shortened name and score.
class LeaderBoardItem : public host::Component {
 public:
  host::Ref<host::TextRenderer> name;
  host::Ref<host::TextRenderer> score;
  host::Ref<host::TextRenderer> num;

  // Ranks 1 to 3 hide the number (they show a medal); names over 10 characters are cut
  // to 8 and "...".
  void SetValue(int32_t playerIndex, const std::string& playerName, const std::string& playerScore);
  int32_t Index() const { return mIndex; }
  void Index(int32_t index) { mIndex = index; }

 private:
  int32_t mIndex = 0;
};

class LeaderPage : public host::Component {};

// The leaderboard view: its scene references and scroll defaults, and the rows it fills
// from the game services' top scores. Scrolling and paging are not part of it.
class Vizzo1LeaderBoardView : public Kovra::Examples::Tappel::InputReceiver {
 public:
  enum class ClickedButtonName : int32_t { CLASSICAL, DANCE, GOBBLO, YEAR, WORLD, MYSELF, LOGIN, CLOSE, NONE };
  enum class BoardType : int32_t { GLOBAL, FRIEND };

  // lives as long as the view: cleared in OnDestroy
  static inline Vizzo1LeaderBoardView* Instance = nullptr;

  host::Ref<host::Camera> cameraUI;
  host::Ref<host::SceneObject> selectView;
  host::Ref<host::SceneObject> scrollView;
  host::Ref<host::TextRenderer> classical;
  host::Ref<host::TextRenderer> dance;
  host::Ref<host::TextRenderer> gobblo;
  host::Ref<host::TextRenderer> newyear;
  host::Ref<host::TextRenderer> penguin;
  host::Ref<LeaderPage> page1;
  host::Ref<LeaderPage> page2;
  std::vector<host::Ref<LeaderBoardItem>> listLeaderBoradItems;
  int32_t LeaderBoardLenth = 50;
  float yscroll = 0, lastyscroll = 0;
  bool autoScrolling = false;
  float scrollTargetY = 0, autoScrollVel = 0;
  bool dragging = false;
  float dragTime = 0;
  host::Vec3 dragInitialPlanePosition{0, 0, 0};
  float dragInitialScrollPosition = 0;
  int32_t clampl = 0, clampr = 0;
  float inertia = 0;
  std::unique_ptr<Kovra::Timex::PasrTimer> dampenInertia;
  float controllerScoll = 0, controllerScrollSpeed = 0, lastClack = 0;
  host::Plane touchPlane{};
  bool IsShowScrollView = false;
  float startPosY = 2.1f;
  float cellSpace = -0.69f;
  host::Vec3 point{0, 0, 0};
  host::Vec3 rotation{0, 0, 3.5f};
  std::string leaderBoardID;

  // Asks the services for the top LeaderBoardLenth scores of leaderBoardID and writes them
  // into the rows in rank order; rows beyond the answer are left as they are.
  void ShowScores(platform::IGameServices& services);
  void FillRows(const std::vector<platform::LeaderboardEntry>& entries);

 protected:
  void OnCreate() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

// Receives the callbacks of an outside sign-in service; it only reports them.
class Vizzo1SdkManager : public host::Component {
 public:
  void ConnectionFailedCallBack();
  void DisConnectionSucceedCallBack(const std::string& arg);
  void DisConnectionFailedCallBack();
};

}  // namespace Kovra::Examples
