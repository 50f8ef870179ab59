#pragma once

#include <cstdint>

namespace host {

class Tracked;

// A generation-checked reference to a Tracked object: reads as none once the object is
// gone, even when its memory has been reused. Trivially copyable and allocation-free.
struct LifeHandle {
  uint32_t index = 0;  // 0 is "no object"
  uint32_t generation = 0;

  bool Alive() const { return Get() != nullptr; }
  Tracked* Get() const;
  bool IsNone() const { return index == 0; }
  friend bool operator==(LifeHandle, LifeHandle) = default;
};

// Base of every object whose death others must be able to observe (scene objects,
// components, services with listeners). Not copyable: identity is the point.
class Tracked {
 public:
  Tracked();
  virtual ~Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  LifeHandle Life() const { return life_; }

 protected:
  // Makes every handle read as none from now on, before the destructors run, so that
  // code reached during tear-down never sees a half-destroyed object as alive.
  void RetireLife();

 private:
  LifeHandle life_;
  bool retired_ = false;
};

}  // namespace host
