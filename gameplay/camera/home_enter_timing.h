#pragma once

// What the camera needs of the home screen: after which share of its slide home the
// character counts as home. The home screen implements it and publishes itself under it.
class IHomeEnterTiming {
 public:
  virtual float HomeEnterTimePerc() const = 0;

 protected:
  ~IHomeEnterTiming() = default;
};
