/*
 * A four-node graph drives the breadth-first search, whose events are gathered as strings so that
 * visiting order can be compared directly. Neighbours, search rules and the action come in as
 * callbacks. A search can be run whole with Execute or stepped with ExecuteNewLevel, and its state
 * may be queried only with care before the first step.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "lib/extras/search/breadth_first_search.h"

namespace Morvane::Library::Collections {
namespace {

using Search = BreadthFirstSearch<std::string>;

// a-b, a-c, b-d, plus whatever a test adds.
struct Graph {
  std::map<std::string, std::vector<std::string>> edges{
      {"a", {"b", "c"}}, {"b", {"a", "d"}}, {"c", {"a"}}, {"d", {"b"}}};
  // The callback holds a pointer to this graph, so the graph must outlive the search's use of it.
  // Asking for an unknown node adds it with no edges.
  Search::Adjacent Neighbours() {
    return [this](const std::string& e) { return edges[e]; };
  }
};

struct Trace {
  std::string enqueued;
  std::string dequeued;
  // The handlers write through this, so the Trace must stay alive and in place while the search
  // runs.
  void Attach(Search& search) {
    search.OnEnqueued().Add(Search::ElementEvent::Handler::FromCallable(
        this, &enqueued, [this](Search&, const std::string& e) { enqueued += e; }));
    search.OnDequeued().Add(Search::ElementEvent::Handler::FromCallable(
        this, &dequeued, [this](Search&, const std::string& e) { dequeued += e; }));
  }
};

Search::ShouldSearch Always() {
  return [](const std::string&, const std::string&, const std::string&) { return true; };
}

TEST(BreadthFirstSearchTest, VisitsLevelByLevelAndRecordsPredecessors) {
  Graph graph;
  // A depth limit of -1 means none: d, two steps from a, is still reached.
  Search search("a", graph.Neighbours(), Always(), nullptr, nullptr, -1);
  Trace trace;
  trace.Attach(search);
  EXPECT_TRUE(search.DoneSearching());
  // Before the first step there is no queue to count, although DoneSearching already answers true.
  EXPECT_THROW(search.ElementsToSearch(), System::InvalidOperationException);
  search.Execute();
  EXPECT_EQ(trace.dequeued, "abcd");
  EXPECT_EQ(trace.enqueued, "abcd");
  EXPECT_TRUE(search.DoneSearching());
  // Copied into an ordered map for comparison. The source is recorded as its own predecessor,
  // which marks where a path back ends.
  const std::map<std::string, std::string> predecessors(search.SearchMap().begin(), search.SearchMap().end());
  EXPECT_EQ(predecessors, (std::map<std::string, std::string>{{"a", "a"}, {"b", "a"}, {"c", "a"}, {"d", "b"}}));
}

TEST(BreadthFirstSearchTest, DepthLimitAndRulesKeepElementsOut) {
  Graph graph;
  // Limit 0 still lets in the direct neighbours of the source; only d is kept out.
  Search shallow("a", graph.Neighbours(), Always(), nullptr, nullptr, 0);
  Trace trace;
  trace.Attach(shallow);
  shallow.Execute();
  EXPECT_EQ(trace.dequeued, "abc");

  Search ruled("a", graph.Neighbours(), Always(), nullptr, nullptr, -1);
  // An added rule must agree along with the one given at construction. Refusing b also loses d,
  // which is reachable only through b.
  ruled.AddShouldSearchRule([](const std::string&, const std::string&, const std::string& next) { return next != "b"; });
  Trace ruledTrace;
  ruledTrace.Attach(ruled);
  ruled.Execute();
  EXPECT_EQ(ruledTrace.dequeued, "ac");
}

TEST(BreadthFirstSearchTest, LevelResultTellsWhereTheActionApplies) {
  Graph graph;
  int routinesMade = 0;
  // The predicate accepts a as well, yet only the call that reaches d reports true.
  Search search(
      "a", graph.Neighbours(), Always(), [](const std::string&, const std::string& e) { return e == "d" || e == "a"; },
      [&](const std::string&, const std::string&) -> host::Routine {
        ++routinesMade;
        co_return;
      },
      -1);
  std::vector<bool> levels;
  while (!search.StartedExecution() || search.ElementsToSearch() > 0) levels.push_back(search.ExecuteNewLevel());
  EXPECT_EQ(levels, (std::vector<bool>{false, false, false, true}));
  // Stepping only reports that the action applies; it does not run the action's body.
  EXPECT_EQ(routinesMade, 0);
}

TEST(BreadthFirstSearchTest, MissingSourceIsLogged) {
  // Must exist before the search is built, since the constructor writes the error.
  host::LogCapture capture;
  const int* none = nullptr;
  BreadthFirstSearch<const int*> search(none, nullptr, nullptr, nullptr, nullptr, -1);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Created a breadth first search algorithm with no start element"));
  search.Execute();
  EXPECT_TRUE(search.DoneSearching());
}

}  // namespace
}  // namespace Morvane::Library::Collections
