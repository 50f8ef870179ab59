/*
 * Checks that a chain runs its steps in the order they were appended and calls the completion
 * last. Each step receives a continuation and passes control on by calling it, either at once or
 * later. Calling it twice, or after the chain is destroyed, has no further effect.
 */
#include "core/actions/callback_chain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Morvane::Library::Actions::CallbackChain;

TEST(CallbackChainTest, ChainWithoutStepsCompletesAtOnce) {
  CallbackChain chain;
  bool completed = false;
  chain.Invoke([&] { completed = true; });
  EXPECT_TRUE(completed);
}

TEST(CallbackChainTest, StepsRunOneAfterAnotherAsTheyContinue) {
  std::vector<std::string> log;
  CallbackChain::Continuation later;
  CallbackChain chain;
  chain.Append([&](CallbackChain::Continuation next) { log.push_back("start"); next(); })
      .Append([&](CallbackChain::Continuation next) {
        log.push_back("print");
        // Keeps the continuation instead of calling it, so Invoke returns with two entries logged
        // and the rest waits for later().
        later = next;
      })
      .Append([&](CallbackChain::Continuation next) { log.push_back("grant"); next(); });
  chain.Invoke([&] { log.push_back("done"); });
  EXPECT_EQ(log, (std::vector<std::string>{"start", "print"})) << "waits for the second step";

  later();
  later();  // a repeated continuation runs nothing twice
  EXPECT_EQ(log, (std::vector<std::string>{"start", "print", "grant", "done"}));
}

TEST(CallbackChainTest, ContinuationAfterTheChainIsGoneDoesNothing) {
  CallbackChain::Continuation later;
  bool completed = false;
  {
    CallbackChain chain;
    chain.Append([&](CallbackChain::Continuation next) { later = next; });
    // The only step never continues by itself, so the chain is destroyed at the end of this scope
    // while its continuation lives on outside.
    chain.Invoke([&] { completed = true; });
  }
  later();
  EXPECT_FALSE(completed);
}

}  // namespace
