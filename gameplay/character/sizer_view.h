#pragma once

#include <vector>

#include "gameplay/character/sizer_interfaces.h"
#include "gameplay/shared/rectangle.h"
#include "gameplay/shared/size.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/transform.h"
#include "host/util/event.h"

// One of the character's two sizes: a centre-pivoted rectangle on this object's transform.
// Every size write raises OnSizeChanged, also when the size does not change.
class SizerView : public host::Component, public ISizer {
 public:
  host::Event<::Size> OnSizeChanged;

  void AddOnSizeChanged(SizeHandler handler) override { OnSizeChanged.Add(std::move(handler)); }
  void RemoveOnSizeChanged(const SizeHandler& handler) override { OnSizeChanged.Remove(handler); }
  float Width() const override { return width_; }
  float Height() const override { return height_; }
  ::Size GetSize() const override { return ::Size(width_, height_); }
  void SetSize(::Size size) override;

  // The world centre and the size; writing moves the transform (keeping its z), then
  // writes the size.
  Rectangle GetRectangle() const override;
  void SetRectangle(const Rectangle& rectangle) override;
  Rectangle GetLocalRectangle() const override;
  void SetLocalRectangle(const Rectangle& rectangle) override;

  host::Transform& Transform() const override { return GetTransform(); }

 private:
  float width_ = 0.0f;
  float height_ = 0.0f;
};

// The logical size: the rectangle that the park decision, the cut and the zones use. The
// box collider on its object keeps the same size.
class CharLogicSizerView : public SizerView {
 public:
  void SetSize(::Size size) override;

 protected:
  void OnCreate() override;
};

// Hands each new size of the picture to the graphic adapters below it.
class ICharGraphicAdapter {
 public:
  virtual ~ICharGraphicAdapter() = default;
  virtual void OnCharSizeChanged(::Size size) = 0;
};

// The drawn size, which may lag behind or animate during a growth.
class CharGraphicSizerView : public SizerView {
 public:
  void SetSize(::Size size) override;

 protected:
  void OnCreate() override;
  // Adapters of the active objects below, collected once: at the start, or at the first
  // size written before it.
  void OnStart() override { CollectAdapters(); }

 private:
  void CollectAdapters();

  struct Adapter {
    host::Ref<host::Component> life;
    ICharGraphicAdapter* adapter;
  };
  std::vector<Adapter> adapters_;
  bool collected_ = false;
};
