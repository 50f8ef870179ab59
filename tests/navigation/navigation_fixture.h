/*
 * Provides the fake units and the base fixture of the navigation tests. A fake unit counts its
 * calls and either completes at once or keeps its completion until the test calls Finish, so a
 * test can stop a transition halfway. The fixture resets the static navigator around each test and
 * records each raised step in steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "host/util/delegate.h"
#include "host/device/application.h"
#include "navigation/juliet.h"

// A unit that completes its shows and hides at once, or keeps the completion for the
// test to call later.
class FakeUnit : public IUnit {
 public:
  FakeUnit(IDUI id, bool completesAtOnce) : _id(id), _atOnce(completesAtOnce) {}

  IDUI ID() const override { return _id; }
  // The count and mode are stored before Complete, because the completion may run the rest of the
  // transition inside this call.
  void Show(const OnCompleted& done, Animode mode) override {
    ++shows;
    lastShowMode = mode;
    Complete(done);
  }
  void Hide(const OnCompleted& done, Animode mode) override {
    ++hides;
    lastHideMode = mode;
    Complete(done);
  }
  void EnableBridges() override { bridgesOn = true; ++enables; }
  void DisableBridges() override { bridgesOn = false; }

  // Runs the completion kept by the last show or hide.
  void Finish() {
    // The stored completion is cleared before it is called, since the call may lead to a new Show
    // or Hide of this same unit. Clearing it afterwards would lose the completion kept by that
    // call.
    OnCompleted done = std::move(_pending);
    _pending = nullptr;
    ASSERT_TRUE(done) << "no completion pending";
    done();
  }
  bool HasPending() const { return static_cast<bool>(_pending); }

  int shows = 0;
  int hides = 0;
  int enables = 0;
  bool bridgesOn = true;
  Animode lastShowMode;
  Animode lastHideMode;

 private:
  void Complete(const OnCompleted& done) {
    if (_atOnce) {
      done();
    } else {
      _pending = done;
    }
  }

  IDUI _id;
  bool _atOnce;
  OnCompleted _pending;
};

// Differs from FakeUnit only by its extra base, which makes a show of it clear the stack.
class HomeLikeUnit : public FakeUnit, public INavackClearer {
 public:
  using FakeUnit::FakeUnit;
};

// A fresh navigator per test, with a recorder of every step.
class NavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Juliet::Reinitialize();
    host::Application::SetDevelopmentBuild(true);
    Juliet::TransitionEvent().Add(
        host::Delegate<void(Transit)>::FromCallable(this, &kRecorderTag, [this](Transit t) { steps.push_back(t); }));
  }
  void TearDown() override { Juliet::Reinitialize(); }

  FakeUnit& MakeUnit(IDUI id, bool atOnce = true) {
    // Units are held by pointer, so references returned earlier stay valid when the vector grows.
    units.push_back(std::make_unique<FakeUnit>(id, atOnce));
    Juliet::PushUnit(*units.back());
    return *units.back();
  }

  std::vector<int> StepNumbers() const {
    std::vector<int> numbers;
    for (const Transit& t : steps) numbers.push_back(static_cast<int>(t.state));
    return numbers;
  }

  static constexpr char kRecorderTag = 0;
  std::vector<std::unique_ptr<FakeUnit>> units;
  std::vector<Transit> steps;
};
