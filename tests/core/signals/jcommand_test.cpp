/*
 * Checks that command objects can be attached to signals and run with the payload of each fire.
 * The static helpers return the command they were given, hold it once however often it is
 * attached, and throw on null. Commands with up to two payloads and those with more attach under
 * different names, which is partly checked at compile time.
 */
#include "core/signals/jcommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Morvane::Library::JSignal::JCommand;
using Morvane::Library::JSignal::JigCommandExtensions;
using Morvane::Library::JSignal::Sig;

struct CountingCommand : JCommand<int> {
  void Execute(int n) override { received.push_back(n); }
  std::vector<int> received;
};

TEST(JCommandTest, AttachDetachAndFireTable) {
  struct Case {
    const char* name;
    int attaches;
    bool detach;
    size_t expectedRuns;
  };
  for (const Case& c : {Case{"attached once", 1, false, 1}, Case{"attached twice", 2, false, 1},
                        Case{"attached then detached", 1, true, 0},
                        Case{"detached, never attached", 0, true, 0}}) {
    SCOPED_TRACE(c.name);
    CountingCommand command;
    Sig<int> signal{true};
    for (int i = 0; i < c.attaches; ++i) {
      EXPECT_EQ(JigCommandExtensions::AttachToSignal(&command, signal), &command);
    }
    if (c.detach) {
      EXPECT_EQ(JigCommandExtensions::DetachFromSignal(&command, signal), &command);
    }
    signal.Fire(5);
    // Parentheses make a vector of expectedRuns copies of 5, and an empty one for zero runs;
    // braces would list the two numbers as elements.
    EXPECT_EQ(command.received, std::vector<int>(c.expectedRuns, 5));
  }
}

TEST(JCommandTest, CommandHeldThroughItsBaseRunsItsOwnExecute) {
  auto command = std::make_unique<CountingCommand>();
  // Attaching sees only the base type here, so the call has to reach the derived Execute through
  // virtual dispatch.
  JCommand<int>* base = command.get();
  Sig<int> signal{true};
  JigCommandExtensions::AttachToSignal(base, signal);
  signal.Fire(3);
  EXPECT_EQ(command->received, std::vector<int>{3});

  // The command is destroyed without being detached, so the signal is fired with its subscription
  // still in place.
  command.reset();
  signal.Fire(4);  // a destroyed command is not called
}

TEST(JCommandTest, NullCommandFailsBeforeTouchingTheSignal) {
  Sig<int> signal{true};
  // A typed null pointer, since a bare nullptr would give the templates no type to deduce.
  CountingCommand* none = nullptr;
  EXPECT_THROW(JigCommandExtensions::AttachToSignal(none, signal), std::invalid_argument);
  EXPECT_THROW(JigCommandExtensions::DetachFromSignal(none, signal), std::invalid_argument);
}

// True when the call compiles, so a static_assert can check that a call is rejected without
// breaking the build.
template <class C, class S>
concept AttachesShort = requires(C* command, const S& signal) { JigCommandExtensions::AttachToSignal(command, signal); };
template <class C, class S>
concept AttachesLong = requires(C* command, const S& signal) {
  JigCommandExtensions::AttachToSignalJCommand(command, signal);
};

TEST(JCommandTest, ThreeAndFourPayloadsAttachByTheirOwnName) {
  struct Triple : JCommand<int, int, int> {
    // Each payload gets its own decimal place, so 1, 2, 3 gives 123 and a swapped order would show
    // as another number.
    void Execute(int a, int b, int c) override { received.push_back(a * 100 + b * 10 + c); }
    std::vector<int> received;
  } triple;
  struct Quad : JCommand<int, int, int, int> {
    void Execute(int a, int b, int c, int d) override { received.push_back(a * 1000 + b * 100 + c * 10 + d); }
    std::vector<int> received;
  } quad;
  Sig<int, int, int> three{true};
  Sig<int, int, int, int> four{true};
  EXPECT_EQ(JigCommandExtensions::AttachToSignalJCommand(&triple, three), &triple);
  EXPECT_EQ(JigCommandExtensions::AttachToSignalJCommand(&quad, four), &quad);
  JigCommandExtensions::AttachToSignalJCommand(&quad, four);  // held once
  three.Fire(1, 2, 3);
  four.Fire(1, 2, 3, 4);
  EXPECT_EQ(triple.received, std::vector<int>{123}) << "payloads arrive in order";
  EXPECT_EQ(quad.received, std::vector<int>{1234});

  // Unlike attaching, detaching has the same name for every payload count used here.
  JigCommandExtensions::DetachFromSignal(&quad, four);
  four.Fire(4, 3, 2, 1);
  EXPECT_EQ(quad.received, std::vector<int>{1234}) << "detached, it runs no more";

  // The short name is for up to two payloads only; the long one for three and more.
  static_assert(!AttachesShort<Quad, Sig<int, int, int, int>>);
  static_assert(!AttachesLong<CountingCommand, Sig<int>>);
}

}  // namespace
