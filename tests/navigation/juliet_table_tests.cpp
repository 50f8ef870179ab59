/*
 * Covers what surrounds the moves: the table of registered units, the printed stack, warmups,
 * changes to the listeners during a raise, and the table of ID values. The navigator tests use
 * units that complete at once, so each move has ended when its call returns. The ID tests need no
 * navigator, but they share one process-wide table of values with the rest of the program, and a
 * value added there stays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "host/log/log.h"
#include "navigation_fixture.h"

namespace {

// A class of its own gives the unit its own name in the printed stack, which shows the class of
// the unit and not just its ID.
class HomeScreenUnit : public FakeUnit {
 public:
  HomeScreenUnit() : FakeUnit(IDUI::M::S1Home, true) {}
};
class OptionsScreenUnit : public FakeUnit {
 public:
  OptionsScreenUnit() : FakeUnit(IDUI::M::S5Options, true) {}
};

// Each argument list is a separate interface, so one unit can accept several. Warmup(4, 2) stores
// 4 * 10 + 2 = 42 and Warmup() stores -1, which tells the two overrides apart.
class WarmableUnit : public FakeUnit, public IWarmuppable<int, int>, public IWarmuppable<> {
 public:
  WarmableUnit() : FakeUnit(IDUI::Indies::Blackground, true) {}
  void Warmup(int a, int b) override { got = a * 10 + b; }
  void Warmup() override { got = -1; }
  int got = 0;
};

TEST_F(NavigatorTest, RegistrationKeepsTheFirstUnitOfAnId) {
  FakeUnit first(IDUI::M::S2GP, true);
  FakeUnit second(IDUI::M::S2GP, true);
  Juliet::PushUnit(first);
  // A second unit with the same ID is ignored without an exception, while JulietPush throws for
  // it.
  Juliet::PushUnit(second);
  EXPECT_THROW(Juliet::JulietPush(second), std::invalid_argument);
  Juliet::ShowUnit(IDUI::M::S2GP);
  EXPECT_EQ(first.shows, 1);
  EXPECT_EQ(second.shows, 0);

  Juliet::ForgetUnit(second);  // not the registered one: the table keeps the first
  // The first unit is also the current one. Forgetting it takes it off the stack as well, leaving
  // depth 0 and None as current.
  Juliet::ForgetUnit(first);
  EXPECT_EQ(Juliet::CurrentUnitID(), IDUI::None);
  EXPECT_EQ(Juliet::NavigationDepth(), 0u);
}

TEST_F(NavigatorTest, PrintsTheStackFromRootToTop) {
  EXPECT_EQ(Juliet::PrintNavigationStack(), "Juliet Stack: EMPTY");
  HomeScreenUnit home;
  OptionsScreenUnit options;
  // This overload takes the unit itself, so home needs no PushUnit.
  Juliet::SetInitialUnit(IDUI::M::S1Home, home);
  Juliet::PushUnit(options);
  Juliet::ShowUnit(IDUI::M::S5Options);
  EXPECT_EQ(Juliet::PrintNavigationStack(),
            "Juliet Stack: || HomeScreenUnit (7270010) || ---> || OptionsScreenUnit (7270050) ||");
  EXPECT_EQ(Juliet::CurrentUnitName(), "OptionsScreenUnit");
}

TEST_F(NavigatorTest, WarmupReachesOnlyTheMatchingInterface) {
  WarmableUnit unit;
  Juliet::PushUnit(unit);
  host::LogCapture capture;

  Juliet::Warmup(IDUI::Indies::Blackground, 4, 2);
  EXPECT_EQ(unit.got, 42);
  Juliet::Warmup(IDUI::Indies::Blackground);
  EXPECT_EQ(unit.got, -1);
  // One int matches neither interface. The call warns and does not fall back to one of the others.
  Juliet::Warmup(IDUI::Indies::Blackground, 1);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning,
                               "[JULIET] Unit '7670100' from 'IDUI' is not warmuppable."));
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((Juliet::IsWarmuppable<int, int>(IDUI::Indies::Blackground)));
  EXPECT_FALSE((Juliet::IsWarmuppable<int>(IDUI::Indies::Blackground)));
  // An unregistered unit also gives false, with the warning checked below.
  EXPECT_FALSE(Juliet::IsWarmuppable<>(IDUI::M::S2GP));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "[JULIET] Unit '7270020' from 'IDUI' has not been registered."));
}

TEST_F(NavigatorTest, HandlersChangedDuringARaiseCountFromTheNextRaise) {
  FakeUnit home(IDUI::M::S1Home, true);
  FakeUnit popup(IDUI::Indies::Blackground, true);
  Juliet::SetInitialUnit(IDUI::M::S1Home, home);
  Juliet::PushUnit(popup);
  int late = 0;
  int dropped = 0;
  // Three separate objects, so that each handler is made with a different address.
  static constexpr char kLate = 0;
  static constexpr char kDropped = 0;
  static constexpr char kChanger = 0;
  auto lateHandler = host::Delegate<void(Transit)>::FromCallable(this, &kLate, [&late](Transit) { ++late; });
  auto droppedHandler =
      host::Delegate<void(Transit)>::FromCallable(this, &kDropped, [&dropped](Transit) { ++dropped; });
  bool changed = false;
  Juliet::TransitionEvent().Add(host::Delegate<void(Transit)>::FromCallable(this, &kChanger, [&](Transit) {
    // Only the first raise may change the list; without this guard the late handler would be added
    // again at each step.
    if (changed) return;
    changed = true;
    Juliet::TransitionEvent().Add(lateHandler);
    Juliet::TransitionEvent().Remove(droppedHandler);
  }));
  Juliet::TransitionEvent().Add(droppedHandler);

  // Raises 70, 75, 76 and 79. The changer acts at 70, so the dropped handler gets that raise only
  // and the late one gets the other three.
  Juliet::EnterIndieUnit(IDUI::Indies::Blackground);

  EXPECT_EQ(dropped, 1) << "still called by the raise that dropped it";
  EXPECT_EQ(late, 3) << "first called at the next raise (75, 76, 79)";
}

TEST(IdTable, ConversionsAndComparer) {
  EXPECT_EQ(static_cast<int32_t>(IDUI::None), 0);
  EXPECT_EQ(IDUI::FromValue(0), IDUI::None);
  EXPECT_EQ(IDUI::FromValue(7670100), IDUI::Indies::Blackground);
  EXPECT_EQ(IDUI::M::S4Lose.ToString(), "7270041");
  // A number that was never declared throws; no new ID is made for it.
  EXPECT_THROW(IDUI::FromValue(7270043), std::out_of_range);
  EXPECT_TRUE(IDUI::Comparer().Equals(IDUI::FromValue(25), IDUI::Indies::ShareSelectedChar));
  EXPECT_EQ(IDUI::Comparer().GetHashCode(IDUI::Indies::ShareSelectedChar), 25);
  const auto all = IDUI::GetValues();
  // Counts the whole table, so an ID constructed anywhere else in this program would break it.
  EXPECT_EQ(all.size(), 35u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(),
                             [](const IDUI& a, const IDUI& b) { return a.Value() < b.Value(); }));
  EXPECT_EQ(Animode::FromValue(149003), Animode::CharSel_AnimOutInf);
}

TEST(IdTable, ADuplicateValueThrowsNamingTheTypeAndValue) {
  try {
    // Constructing an ID enters its value in the table, and 25 already belongs to
    // ShareSelectedChar.
    IDUI duplicate(25);
    FAIL() << "no exception";
  } catch (const EnumClassException& e) {
    EXPECT_STREQ(e.what(), "'IDUI' has multiple definition for value '25'");
  }
  // An entry stays in the table for the rest of the process, so it is made in a process of
  // its own: the tests after this one in the same program count the declared values only.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  // In this style the child process runs the test program again from its start, with a table of
  // its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child exits with 0 only if looking up 999 gives the entry it has just made.
  EXPECT_EXIT(
      {
        const IDUI fresh(999);
        std::exit(IDUI::FromValue(999) == fresh ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // The flag is global to the program, so the earlier style is put back for later tests.
  GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace
