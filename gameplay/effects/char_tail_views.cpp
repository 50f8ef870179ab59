/*
 * Two independent components dress the character's tail. The adapter drives a particle emitter:
 * skin signals set its colour, size changes set its shape and rate, and screen transitions start
 * and stop it. The other view drives a trail renderer, switched by character events and rescaled
 * each frame from the parent's height. Neither keeps a reference to its renderer; each looks it up
 * when needed and does nothing when it is absent.
 */
#include "gameplay/effects/char_tail_views.h"

#include "characters/skins/character_skin_model.h"
#include "registry/pg_sig.h"
#include "foundation/constants/game_constants.h"
#include "foundation/math/gmath.h"
#include "gameplay/effects/char_anim_utils.h"
#include "host/render/particle_system.h"
#include "host/render/trail_renderer.h"
#include "host/scene/scene_object.h"
#include "navigation/juliet.h"

using Morvane::Library::Math::GMath;


void CharTailAnimAdapterView::OnCreate() {
  pgSIG::Char().NewSkinWorldColorAvailable.AddListener<&CharTailAnimAdapterView::ApplySkinColors>(this);
}

void CharTailAnimAdapterView::OnDestroy() {
  pgSIG::Char().NewSkinWorldColorAvailable.RemoveListener<&CharTailAnimAdapterView::ApplySkinColors>(this);
}

void CharTailAnimAdapterView::OnStart() { ApplySkinColors(); }

void CharTailAnimAdapterView::ApplySkinColors() {
  host::Color color = TailStartColor;
  if (!useCustomColorsForTail) {
    const CharacterSkinModel* skin = CharacterSkinModel::me();
    // With no skin colours yet the emitter keeps what it has; the new-colours signal runs this
    // again once they exist. Custom colours don't depend on the skin model and skip this check.
    if (skin == nullptr || skin->Colors() == nullptr) return;
    color = skin->Colors()->GetColor(SkinWorldColor::PlatformBody);
    color.a = 0.1f;
  }
  if (auto* emitter = GetComponentInChildren<host::ParticleSystem>()) emitter->SetStartColor(color);
}

void CharTailAnimAdapterView::SetNeededColors(const IColorsTO& colors) {
  // A skin without this id leaves the previous tail colour in place.
  if (colors.Contains(TailStartColorId)) TailStartColor = colors.Get(TailStartColorId);
  ApplySkinColors();
}

// The transition handler lives from enable to disable, unlike the colour listener, which lasts
// from create to destroy. Remove has to bind the same method and object as Add to find the
// handler.
void CharTailAnimAdapterView::OnEnable() {
  Juliet::TransitionEvent().Add(host::Event<Transit>::Handler::Bind<&CharTailAnimAdapterView::OnTransit>(this));
}

void CharTailAnimAdapterView::OnDisable() {
  Juliet::TransitionEvent().Remove(host::Event<Transit>::Handler::Bind<&CharTailAnimAdapterView::OnTransit>(this));
}

void CharTailAnimAdapterView::OnTransit(Transit transit) {
  auto* emitter = GetComponentInChildren<host::ParticleSystem>();
  if (emitter == nullptr) return;
  // Emission starts only on the way from home to play, just before the play screen shows; entering
  // play from another screen doesn't start it here. The stop below looks only at the screen being
  // left, so it applies wherever play leads.
  if (transit.state == Transit::State::S8_NextWillBeShown && transit.current == IDUI::M::S1Home &&
      transit.next == IDUI::M::S2GP) {
    emitter->Play();
  } else if (transit.state == Transit::State::S1_CurrentWillBeHided && transit.current == IDUI::M::S2GP) {
    emitter->Stop();
  }
}

void CharTailAnimAdapterView::OnCharSizeChanged(::Size size) {
  auto* emitter = GetComponentInChildren<host::ParticleSystem>();
  if (emitter == nullptr) return;
  // One normalized width drives every setting below, so they all grow and shrink together.
  const float a = CharAnimUtils::Normalized(size.width);
  host::ParticleSettings& s = emitter->Settings();
  s.coneAngle = CharAnimUtils::Map(MIN_CONE_ANGLE, MAX_CONE_ANGLE, a);
  s.coneRadius = CharAnimUtils::Map(MIN_CONE_RADIUS, MAX_CONE_RADIUS, a);
  s.rateOverTime = static_cast<float>(CharAnimUtils::MapRounded(MIN_EMISSION, MAX_EMISSION, a));
  // Each particle gets a range, and both ends of it move with the width: 0.15 to 0.3 at the narrow
  // end of the mapping, 0.3 to 0.6 at the wide end.
  s.startSize = host::MinMax(CharAnimUtils::Map(MIN_START_SIZE1, MAX_START_SIZE1, a),
                             CharAnimUtils::Map(MIN_START_SIZE2, MAX_START_SIZE2, a));
  s.startLifetime = host::MinMax(CharAnimUtils::Map(MIN_START_LIFETIME1, MAX_START_LIFETIME1, a),
                                 CharAnimUtils::Map(MIN_START_LIFETIME2, MAX_START_LIFETIME2, a));
}

void CharTailAnimView::OnCreate() {
  if (auto* trail = GetComponent<host::TrailRenderer>()) trail->SetSortingOrder(TrailSortingOrder);
  pgSIG::Char().CharEventHappened.AddListener<&CharTailAnimView::OnCharEvent>(this);
}

void CharTailAnimView::OnDestroy() { pgSIG::Char().CharEventHappened.RemoveListener<&CharTailAnimView::OnCharEvent>(this); }

void CharTailAnimView::OnCharEvent(CharEvent charEvent) {
  auto* trail = GetComponent<host::TrailRenderer>();
  if (trail == nullptr) return;
  if (charEvent == CharEvent::Started) trail->SetEnabled(true);
  if (charEvent == CharEvent::Lose) trail->SetEnabled(false);
}

void CharTailAnimView::OnUpdate() {
  const host::SceneObject* parent = Object().Parent();
  const SizerView* graphic = parent != nullptr ? parent->GetComponent<SizerView>() : nullptr;
  // The height is read from the object directly above; without a SizerView there, scale and trail
  // time stay as they were.
  if (graphic == nullptr) return;
  const float h = graphic->Height();
  const float maxH = GameConstants::CHAR_MAX_SIZE.y;
  // Height 0 maps to scale 0.2 and a trail time of 0.1 s, full height to 1.5 and 0.3 s.
  const float m = GMath::IntervalMapping(h, 0, maxH, TailMinScale, TailMaxScale);
  GetTransform().SetLocalScale(host::Vec3(m, m, 1));
  if (auto* trail = GetComponent<host::TrailRenderer>()) trail->SetTime(GMath::IntervalMapping(h, 0, maxH, TailMinTime, TailMaxTime));
}
