/*
 * Checks how input events are handed out by receiver priority and how leaderboard rows are filled
 * from scripted scores. Recorders append their name and an event letter to one shared string,
 * which thus shows both who was asked and in what order. Their take flags decide whether a drag
 * start or an action stops at them or passes on. The leaderboard tests build their scenes by hand
 * and read back the text renderers.
 */
#include "lib/utility/samples/input/input_manager.h"

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "host/render/text_renderer.h"
#include "host/scene/scene.h"
#include "lib/utility/samples/leaderboard/leaderboard.h"
#include "platform/game_services/scripted_game_services.h"

namespace Kovra::Examples::Tappel {
namespace {

struct Recorder : InputReceiver {
  std::string* log = nullptr;
  std::string name;
  bool takeDrag = false;
  bool takeAction = false;
  bool DragStart(host::Vec2) override {
    *log += name + "s";
    return takeDrag;
  }
  bool DragEnd(host::Vec2, bool cancelled) override {
    *log += name + (cancelled ? "x" : "e");
    return true;
  }
  bool Action(ControllerActionType, int32_t, float) override {
    *log += name + "a";
    return takeAction;
  }
};

class InputManagerTest : public ::testing::Test {
 protected:
  // Sets the log before registering, since Recorder writes through that pointer unchecked.
  // Registering needs a manager in the scene, which the fixture's members have created by then.
  Recorder& Receiver(const std::string& name, int priority) {
    auto& r = scene_.CreateObject(name).AddComponent<Recorder>();
    r.log = &log_;
    r.name = name;
    r.RegisterWithInputManager(priority);
    return r;
  }
  host::Scene scene_;
  InputManager& manager_ = scene_.CreateObject("input").AddComponent<InputManager>();
  std::string log_;
};

TEST_F(InputManagerTest, PriorityOrderDragOwnershipAndCancel) {
  // Registered as c, a, b, so the expected order a, b, c shows the priorities 1, 1 and 5 at work,
  // with ties kept in order of registration.
  Recorder& late = Receiver("c", 5);
  Recorder& first = Receiver("a", 1);
  Recorder& tie = Receiver("b", 1);  // equal priority: after a
  tie.takeDrag = true;
  late.takeDrag = true;
  // a declines and b accepts, so c is not asked although it would take the drag, and b becomes the
  // owner.
  manager_.DragStart({1, 2});
  EXPECT_EQ(log_, "asbs");
  EXPECT_EQ(manager_.DragReceiver(), &tie);
  manager_.DragEnd({3, 4}, false);
  EXPECT_FLOAT_EQ(manager_.LastTouchPosition.x, 3);
  // Disabling input sends the drag's owner a cancelled end: "be" from the normal end is followed
  // by "bx". Neither end clears the owner.
  manager_.InputEnabled(false);
  EXPECT_EQ(log_, "asbsbebx");
  EXPECT_EQ(manager_.DragReceiver(), &tie);

  log_.clear();
  first.takeAction = true;
  manager_.Action(ControllerActionType::Up, 0, 1);
  EXPECT_EQ(log_, "aa");
  // With a gone nobody takes the action, so it travels down the whole list: "ba" from b, then "ca"
  // from c.
  first.DeregisterWithInputManager();
  log_.clear();
  manager_.Action(ControllerActionType::Up, 0, 1);
  EXPECT_EQ(log_, "baca");
}

TEST_F(InputManagerTest, ControllerFlagsAndFingers) {
  EXPECT_FALSE(manager_.IsControllerInUse());
  manager_.SetControllerActionPressed(ControllerActionType::Back, 2, true);
  EXPECT_TRUE(manager_.IsControllerActionPressed(ControllerActionType::Back, 2));
  manager_.CancelControllerAction(ControllerActionType::Back, 2);
  EXPECT_FALSE(manager_.IsControllerActionPressed(ControllerActionType::Back, 2));
  manager_.SetJoystickActivated(ControllerActionType::Back, 0, true);  // outside the five flags
  EXPECT_FALSE(manager_.IsJoystickActivated(ControllerActionType::Back, 0));
  manager_.SetJoystickActivated(ControllerActionType::Left, 0, true);
  EXPECT_TRUE(manager_.IsJoystickActivated(ControllerActionType::Left, 0));
  EXPECT_EQ(manager_.GetFingerId(3), -1);
}

TEST(InputReceiverTest, RegisteringWithoutAManagerIsReported) {
  host::LogCapture log;
  host::Scene scene;
  scene.CreateObject("r").AddComponent<InputReceiver>().RegisterWithInputManager();
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Unable to find InputManager Game Object"));
}

TEST(LeaderBoardViewTest, RowsFillFromTheGameServices) {
  host::Scene scene;
  auto& view = scene.CreateObject("board").AddComponent<Vizzo1LeaderBoardView>();
  EXPECT_EQ(Vizzo1LeaderBoardView::Instance, &view);
  for (int i = 0; i < 3; ++i) {
    auto& row = scene.CreateObject("row").AddComponent<LeaderBoardItem>();
    row.name = &scene.CreateObject("n").AddComponent<host::TextRenderer>();
    row.score = &scene.CreateObject("s").AddComponent<host::TextRenderer>();
    view.listLeaderBoradItems.push_back(&row);
  }
  platform::ScriptedGameServices services;
  // Two entries meet three rows, so the third row's name stays blank. Alexandrina has 11 letters
  // and is cut to 8 plus three dots.
  services.leaderboard = {{1, "p1", "Alexandrina", 900}, {2, "p2", "Bo", 700}};
  view.leaderBoardID = "best";
  view.ShowScores(services);
  EXPECT_EQ(view.listLeaderBoradItems[0]->name->Text(), "Alexandr...");
  EXPECT_EQ(view.listLeaderBoradItems[1]->score->Text(), "700");
  EXPECT_EQ(view.listLeaderBoradItems[2]->name->Text(), "");
}

TEST(LeaderBoardViewTest, DestroyedRowsAndTextsAreSkipped) {
  host::Scene scene;
  auto& view = scene.CreateObject("board").AddComponent<Vizzo1LeaderBoardView>();
  auto& gone = scene.CreateObject("gone").AddComponent<LeaderBoardItem>();
  auto& kept = scene.CreateObject("kept").AddComponent<LeaderBoardItem>();
  kept.name = &scene.CreateObject("n").AddComponent<host::TextRenderer>();
  auto& score = scene.CreateObject("s").AddComponent<host::TextRenderer>();
  kept.score = &score;
  // The destroyed row still uses up the first entry: Ann is dropped and kept, at index 1, shows
  // Bo. Its destroyed score text must not stop the name from being written.
  view.listLeaderBoradItems = {&gone, &kept};
  scene.DestroyImmediate(gone.Object());
  scene.DestroyImmediate(score.Object());
  platform::ScriptedGameServices services;
  services.leaderboard = {{1, "p1", "Ann", 900}, {2, "p2", "Bo", 700}};
  view.leaderBoardID = "best";
  view.ShowScores(services);
  EXPECT_EQ(kept.name->Text(), "Bo");
}

}  // namespace
}  // namespace Kovra::Examples::Tappel
