#pragma once

#include <vector>

#include "host/inject/injection_binder.h"
#include "meta/rils/rils_bij.h"
#include "registry/types/rils_interfaces.h"

class INextFreeGiftTimerModel;

// The rule of one slot: asks each of the slot's row models once per pick and picks one.
class RilsChooserRulesRowBase {
 public:
  RilsChooserRulesRowBase();
  virtual ~RilsChooserRulesRowBase() = default;

  void Inject(host::inject::InjectionBinder& binder);
  const std::vector<IdRILS>& GetAwailable();
  IdRILS GetChoosenRils();
  void Initialize(RilsYCategory category);

  std::vector<IdRILS> rowRils_All;
  std::vector<IdRILS> rowRils_Available;
  IdRILS chosenRils = IdRILS::R0_NO_RILS;
  IRilsModelBij* rilsModelBij = nullptr;

 protected:
  // Called with none or several rows available.
  virtual IdRILS ChoseFromMultipleRils() = 0;
  bool IsAvailable(IdRILS id) const;
};

// Joins a slot's marker interface to the common rule.
template <class Interface, RilsYCategory Category>
class RilsChooserRules : public Interface, public RilsChooserRulesRowBase {
 public:
  const std::vector<IdRILS>& GetAwailable() override { return RilsChooserRulesRowBase::GetAwailable(); }
  IdRILS GetChoosenRils() override { return RilsChooserRulesRowBase::GetChoosenRils(); }
  void Postor() { Initialize(Category); }
};

// Top slot: the video for coins before rating the game.
class RilsChooserRulesUp : public RilsChooserRules<IRilsChooserRulesUp, RilsYCategory::UP> {
 protected:
  IdRILS ChoseFromMultipleRils() override;
};

// Centre slot: the gift when it can be opened, else the time to the next one.
class RilsChooserRulesCenter : public RilsChooserRules<IRilsChooserRulesCenter, RilsYCategory::CENTER> {
 public:
  void Inject(host::inject::InjectionBinder& binder);

  // The gift countdown the centre rows follow; its models read it themselves.
  INextFreeGiftTimerModel* nextFreeGiftTimerModel = nullptr;

 protected:
  IdRILS ChoseFromMultipleRils() override;
};

// Bottom slot: a prize draw before the coins still missing.
class RilsChooserRulesBottom : public RilsChooserRules<IRilsChooserRulesBottom, RilsYCategory::BOTTOM> {
 protected:
  IdRILS ChoseFromMultipleRils() override;
};
