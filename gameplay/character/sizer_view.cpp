/*
 * Stores the character's logical and drawn sizes and passes each change on. Rectangle writes move
 * the transform and then go through the virtual SetSize, so the collider or the graphic adapters
 * are updated before the base class stores the size and raises OnSizeChanged. Both sizers register
 * with CharModel on creation, so CharModel::me() must return a model by then.
 */
#include "gameplay/character/sizer_view.h"

#include "gameplay/character/char_model.h"
#include "gameplay/park/rectangle_extractor.h"
#include "host/render/box_collider_2d.h"
#include "host/scene/scene_object.h"

void SizerView::SetSize(::Size size) {
  // Stored before the event, so listeners that read the sizer back see the new size.
  width_ = size.width;
  height_ = size.height;
  OnSizeChanged.Raise(size);
}

Rectangle SizerView::GetRectangle() const { return RectangleExtractor::ExtractRectangle(GetTransform(), GetSize()); }

void SizerView::SetRectangle(const Rectangle& rectangle) {
  host::Transform& t = GetTransform();
  // Moved before the size is written, so size listeners already find the new centre.
  t.SetPosition(host::Vec3(rectangle.X, rectangle.Y, t.Position().z));
  SetSize(rectangle.GetSize());
}

Rectangle SizerView::GetLocalRectangle() const {
  return RectangleExtractor::ExtractLocalRectangle(GetTransform(), GetSize());
}

void SizerView::SetLocalRectangle(const Rectangle& rectangle) {
  host::Transform& t = GetTransform();
  t.SetLocalPosition(host::Vec3(rectangle.X, rectangle.Y, t.LocalPosition().z));
  SetSize(rectangle.GetSize());
}

void CharLogicSizerView::OnCreate() { CharModel::me()->SetLogicCharSizer(this); }

void CharLogicSizerView::SetSize(::Size size) {
  // Resized first, so size listeners find the collider matching.
  if (auto* collider = GetComponent<host::BoxCollider2D>()) collider->SetSize(host::Vec2(size.width, size.height));
  SizerView::SetSize(size);
}

void CharGraphicSizerView::OnCreate() { CharModel::me()->SetGraphicCharSizer(this); }

void CharGraphicSizerView::CollectAdapters() {
  // The search runs once, so adapters added below this object later are not notified.
  if (collected_) return;
  collected_ = true;
  std::vector<host::Component*> components;
  Object().GetComponentsInChildren<host::Component>(components);
  for (host::Component* component : components) {
    // The component handle is kept beside the interface pointer, since the pointer alone cannot
    // tell whether its component still exists.
    if (auto* adapter = dynamic_cast<ICharGraphicAdapter*>(component)) adapters_.push_back({component, adapter});
  }
}

void CharGraphicSizerView::SetSize(::Size size) {
  // The adapters hear of a size before any other listener, as the first handler would.
  CollectAdapters();
  for (const Adapter& adapter : adapters_) {
    if (adapter.life) adapter.adapter->OnCharSizeChanged(size);
  }
  SizerView::SetSize(size);
}
