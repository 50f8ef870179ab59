/*
 * Finds a piece's rigid body and two clipped sprites, sets which part of each sprite shows, and
 * throws the piece with a random spin and a sideways impulse. SetCLips and StartFalling look up
 * empty references again, while references that are already set are kept.
 */
#include "gameplay/views/pezzettino_view.h"

#include "foundation/random/random_util.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/util/random.h"

void PezzettinoView::OnCreate() { FindParts(); }

void PezzettinoView::FindParts() {
  if (!myRigidBody) myRigidBody = GetComponent<host::RigidBody2D>();
  const auto childSprite = [this](int index) -> host::ClippedSpriteRenderer* {
    // The strict bound keeps Child in range: index 1 needs at least two children.
    if (Object().ChildCount() <= static_cast<size_t>(index)) return nullptr;
    return Object().Child(static_cast<size_t>(index)).GetComponent<host::ClippedSpriteRenderer>();
  };
  if (!xSprite) xSprite = childSprite(X_SPRITE_CHILD_INDEX);
  if (!ySprite) ySprite = childSprite(Y_SPRITE_CHILD_INDEX);
}

void PezzettinoView::SetPosition(host::Vec3 position) { GetTransform().SetPosition(position); }

void PezzettinoView::SetCLips(host::Rect xClip, host::Rect yClip) {
  FindParts();
  if (host::ClippedSpriteRenderer* x = xSprite.Get()) x->SetClipRect(xClip);
  if (host::ClippedSpriteRenderer* y = ySprite.Get()) y->SetClipRect(yClip);
}

void PezzettinoView::StartFalling() {
  FindParts();
  host::Random& random = host::Random::Shared();
  const float force = random.Range(HorizontalForceMin, HorizontalForceMax);
  const float spin = random.Range(AngularVelocityMin, AngularVelocityMax);
  const float angularVelocity = spin * Morvane::Library::Random::RandomUtil::Choose({-1.0f, 1.0f});
  host::RigidBody2D* body = myRigidBody.Get();
  if (body == nullptr) {
    host::Log::Warning("PezzettinoView: no RigidBody2D on the piece, so it does not fall", Object().Name());
    return;
  }
  body->SetAngularVelocity(angularVelocity);
  // The push goes against the sign of the spin: a spin of 40 with a force of 3 gives an impulse of
  // (-3, 0), a spin of -40 gives (3, 0).
  const float side = angularVelocity > 0.0f ? -1.0f : 1.0f;
  body->AddForce(host::Vec2(side * force, 0.0f), host::ForceMode2D::Impulse);
}
