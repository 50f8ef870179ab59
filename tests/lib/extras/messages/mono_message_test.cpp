/*
 * Sends typed messages to scene objects and checks which registered component methods are called,
 * in what order, and which exception a failed send raises. Register ties methods to message types
 * in the type registry, the fixture builds a root object with one child, and the called methods
 * write to the global calls list. Sends go to one object, up through its parents or down through
 * its children.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "lib/extras/messages/mono_message.h"

namespace message_test {

using namespace Morvane::Library::MonoMessage;
using Morvane::Library::Reflection::TypeRegistry;

struct Hit : MessageRecipient {
  using Base = MessageRecipient;
};
struct CriticalHit : Hit {
  using Base = Hit;
};
struct NotAMessage {};

// Global because the scene creates the components and they hold no link to the fixture; the
// fixture constructor empties it before each test.
std::vector<std::string> calls;

struct Receiver : host::Component, IMessageReceiver {
  void OnHit(int damage) { calls.push_back(Object().Name() + ":hit" + std::to_string(damage)); }
  void OnBoth(int) { calls.push_back(Object().Name() + ":both"); }
  void Unmarked(int) { calls.push_back("unmarked"); }
};
// Has a method marked for Hit but does not derive from IMessageReceiver, so sends pass it by.
struct Bystander : host::Component {
  void OnHit(int) { calls.push_back("bystander"); }
};

void Register() {
  // OnBoth carries two message types, while Unmarked is registered with none and so is not reached
  // by the sends below.
  TypeRegistry::Register<Receiver>()
      .Method<Hit>("OnHit", &Receiver::OnHit)
      .Method<Hit, CriticalHit>("OnBoth", &Receiver::OnBoth)
      .Method<>("Unmarked", &Receiver::Unmarked);
  TypeRegistry::Register<Bystander>().Method<Hit>("OnHit", &Bystander::OnHit);
}

class MonoMessageTest : public ::testing::Test {
 protected:
  MonoMessageTest() {
    // Runs for each test, so the same types are registered repeatedly within one process.
    Register();
    calls.clear();
    root_ = &engine_.GetScene().CreateObject("root");
    child_ = &engine_.GetScene().CreateObject("child", root_);
  }
  host::Engine engine_;
  host::SceneObject* root_;
  host::SceneObject* child_;
};

TEST_F(MonoMessageTest, ReceiversNeededOrNot) {
  child_->AddComponent<Bystander>();
  // With 1 as the second argument a send that finds no receiver passes quietly; with 0 it throws.
  EXPECT_NO_THROW(MonoMessage::SendMessage<Hit>(*child_, 1, {5}));
  EXPECT_THROW(MonoMessage::SendMessage<Hit>(*child_, 0, {5}), MessageDontReceivedException);
  EXPECT_TRUE(calls.empty());
  // A type that is not derived from MessageRecipient is rejected even with 1.
  EXPECT_THROW(MonoMessage::SendMessage<NotAMessage>(*child_, 1), System::InvalidOperationException);
}

TEST_F(MonoMessageTest, DeliversToMarkedMethodsAndDerivedAttributesCount) {
  Receiver& receiver = child_->AddComponent<Receiver>();
  // Hit reaches both methods, and OnBoth runs once although it carries two marks. CriticalHit
  // below does not reach OnHit, which is marked only with the base type.
  MonoMessage::SendMessage<Hit>(*child_, 0, {7});
  EXPECT_EQ(calls, (std::vector<std::string>{"child:hit7", "child:both"}));
  calls.clear();
  MonoMessage::SendMessage<CriticalHit>(receiver, 0, {7});  // the component form, same parameters
  EXPECT_EQ(calls, (std::vector<std::string>{"child:both"}));
}

TEST_F(MonoMessageTest, UpwardsLevelByLevelAndDownwardsObjectFirst) {
  root_->AddComponent<Receiver>();
  child_->AddComponent<Receiver>();
  MonoMessage::SendMessageUpwards<CriticalHit>(*child_, 0, {1});
  EXPECT_EQ(calls, (std::vector<std::string>{"child:both", "root:both"}));
  calls.clear();
  // The root has no parent, so an upward send from it ends at the root's own components and leaves
  // the child alone.
  MonoMessage::SendMessageUpwards<CriticalHit>(*root_, 0, {1});
  EXPECT_EQ(calls, (std::vector<std::string>{"root:both"}));
  calls.clear();
  MonoMessage::SendMessageDownwards<CriticalHit>(*root_, 0, {1});
  EXPECT_EQ(calls, (std::vector<std::string>{"root:both", "child:both"}));
}

TEST_F(MonoMessageTest, WrongParametersNameTheMethodAndTheTypes) {
  child_->AddComponent<Receiver>();
  try {
    // An empty parameter list is reported as "(void)". The mismatch is found before anything is
    // invoked, so calls stays empty.
    MonoMessage::SendMessage<Hit>(*child_, 0, {});
    FAIL();
  } catch (const MessageException& e) {
    EXPECT_STREQ(e.what(), "The recipient method method 'OnHit' don't have these parameters: (void)");
  }
  try {
    MonoMessage::SendMessage<Hit>(*child_, 0, {std::string("x"), 2.5f});
    FAIL();
  } catch (const MessageException& e) {
    EXPECT_STREQ(e.what(), "The recipient method method 'OnHit' don't have these parameters: (String,Single)");
  }
  EXPECT_TRUE(calls.empty());
}

}  // namespace message_test
