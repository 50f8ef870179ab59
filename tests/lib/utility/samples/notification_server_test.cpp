/*
 * Checks that posted notifications reach the right callbacks in order of registration, and that
 * observers vanish with their owners. The server is one shared instance, so TearDown clears it;
 * the callbacks refer to the fixture and must not outlive the test. They add their marks to
 * calls_, which therefore records both order and count. The final test covers the error a text
 * mesh logs when it lacks a key.
 */
#include "lib/utility/samples/notifications/notification_server.h"

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "host/scene/scene.h"

namespace Kovra::Examples {
namespace {

class NotificationServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server_.clearAllNotifications(); }
  NotificationServer& server_ = NotificationServer::instance();
  host::Scene scene_;
  host::SceneObject& a_ = scene_.CreateObject("a");
  host::SceneObject& b_ = scene_.CreateObject("b");
  std::string calls_;
};

TEST_F(NotificationServerTest, NamesMatchWithoutCaseAndValueCallbackRunsFirst) {
  server_.addObserver(&a_, "Score", [&](const std::any& v) { calls_ += "v" + std::to_string(std::any_cast<int>(v)); },
                      [&] { calls_ += "s"; });
  // Each post runs the value callback and then the plain one, giving v3 and s, then v4 and s; the
  // value has to be an int for the any_cast.
  server_.postNotification("SCORE", 3);
  server_.postNotification("score", 4);
  server_.postNotification("unknown");
  EXPECT_EQ(calls_, "v3sv4s");
}

TEST_F(NotificationServerTest, PostsWorkOnACopy) {
  server_.addObserver(&a_, "m", Notification::SimpleAction([&] {
                        calls_ += "a";
                        server_.addObserver(&b_, "m", Notification::SimpleAction([&] { calls_ += "new"; }));
                        // Removes both of b's observers, the old one and the one added just above,
                        // which leaves a alone for the second post.
                        server_.removeObserver(&b_, "m");
                      }));
  server_.addObserver(&b_, "m", Notification::SimpleAction([&] { calls_ += "b"; }));
  server_.postNotification("m");
  EXPECT_EQ(calls_, "ab");  // b removed during the post is still called; the newcomer is not
  calls_.clear();
  server_.postNotification("m");
  EXPECT_EQ(calls_, "a");
}

TEST_F(NotificationServerTest, RemoveByOwnerAndDestroyedOwners) {
  server_.addObserver(&a_, "m", Notification::SimpleAction([&] { calls_ += "a1"; }));
  server_.addObserver(&b_, "m", Notification::SimpleAction([&] { calls_ += "b1"; }));
  server_.addObserver(&a_, "m", Notification::SimpleAction([&] { calls_ += "a2"; }));
  host::SceneObject& c = scene_.CreateObject("c");
  server_.addObserver(&c, "m", Notification::SimpleAction([&] { calls_ += "c"; }));
  server_.addObserver(&b_, "m", Notification::SimpleAction([&] { calls_ += "b2"; }));
  server_.addObserver(nullptr, "m", Notification::SimpleAction([&] { calls_ += "n"; }));  // owned by nothing
  // Takes out a1 and a2 together. With c dropped through its destroyed owner, each post gives b1,
  // b2, n in the order they were added.
  server_.removeObserver(&a_, "m");
  scene_.DestroyImmediate(c);
  server_.postNotification("m");
  server_.postNotification("m");
  EXPECT_EQ(calls_, "b1b2nb1b2n");
  EXPECT_NO_THROW(server_.dumpListForNotification("never registered"));
}

TEST(Localizedtk2dTextMeshTest, MissingKeyIsReportedOnceWhenCreated) {
  host::LogCapture log;
  host::Scene scene;
  scene.CreateObject("label").AddComponent<Localizedtk2dTextMesh>();
  EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(host::LogLevel::Error, "(label)"));
}

}  // namespace
}  // namespace Kovra::Examples
