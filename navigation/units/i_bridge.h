#pragma once

#include <cstdint>

// One input element of a unit that the unit switches on and off with its bridges.
class IBridge {
 public:
  virtual ~IBridge() = default;
  virtual void EnableMe() = 0;
  virtual void DisableMe() = 0;
};

// A bridge that belongs to one named unit only, so a unit that contains the objects of
// another unit does not switch that unit's inputs.
class IBridgeOwned : public IBridge {
 public:
  // The integer value of the owner's id.
  virtual int32_t GetUnitOwner() const = 0;
};
