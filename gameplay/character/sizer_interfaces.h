#pragma once

#include "gameplay/shared/rectangle.h"
#include "gameplay/shared/size.h"
#include "host/util/event.h"

namespace host {
class Transform;
}

// A size that can be read, written and listened to.
class ISizeExposer {
 public:
  using SizeHandler = host::Event<::Size>::Handler;

  virtual ~ISizeExposer() = default;
  virtual void AddOnSizeChanged(SizeHandler handler) = 0;
  virtual void RemoveOnSizeChanged(const SizeHandler& handler) = 0;
  virtual float Width() const = 0;
  virtual float Height() const = 0;
  virtual ::Size GetSize() const = 0;
  virtual void SetSize(::Size size) = 0;
};

// The transform that carries a size.
class ITransformExposer {
 public:
  virtual ~ITransformExposer() = default;
  virtual host::Transform& Transform() const = 0;
};

// A sized transform seen as a centre-based rectangle, in the world or in its parent.
class ISizer : public ITransformExposer, public ISizeExposer {
 public:
  virtual Rectangle GetRectangle() const = 0;
  virtual void SetRectangle(const Rectangle& rectangle) = 0;
  virtual Rectangle GetLocalRectangle() const = 0;
  virtual void SetLocalRectangle(const Rectangle& rectangle) = 0;
};
