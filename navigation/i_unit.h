#pragma once

#include <cstdint>
#include <functional>

#include "navigation/animode.h"
#include "navigation/idui.h"

// A completion call without arguments, handed to units and carried by one-shot operations.
using OnCompleted = std::function<void()>;

// Something the navigator moves: a screen, a popup or an overlay. A unit calls the
// completion of every Show and every Hide exactly once, inside the call or later.
class IUnit {
 public:
  virtual ~IUnit() = default;
  virtual IDUI ID() const = 0;
  virtual void Show(const OnCompleted& onCompleted, Animode animode) = 0;
  virtual void Hide(const OnCompleted& onCompleted, Animode animode) = 0;
  virtual void EnableBridges() = 0;
  virtual void DisableBridges() = 0;
};

// A unit that needs data before it is shown or added; IWarmuppable<> takes none.
template <class... Data>
class IWarmuppable {
 public:
  virtual ~IWarmuppable() = default;
  virtual void Warmup(Data... data) = 0;
};

// Showing a unit with this marker empties the navigation stacks before it is pushed.
class INavackClearer {
 public:
  virtual ~INavackClearer() = default;
};

// How an entry came onto the navigation stack.
enum class EnterOrigin : int32_t {
  None = 0,
  FromShow = 1,
  FromAdd = 2,
};

// The placeholder of an empty navigator: shows and hides complete at once.
class NoneUnit final : public IUnit {
 public:
  IDUI ID() const override { return IDUI::None; }
  void Show(const OnCompleted& onCompleted, Animode) override { onCompleted(); }
  void Hide(const OnCompleted& onCompleted, Animode) override { onCompleted(); }
  void EnableBridges() override {}
  void DisableBridges() override {}
};
