/*
 * Plays the growth burst and its sound when the character begins to grow, and keeps the burst's
 * emitters in the skin's colours. Colours are applied at start, on the skin colour signal and
 * after SetNeededColors, so they are in place before a burst rather than set by it. The emitters
 * are found by child order under GrowParticle: the squares come first, then the stars.
 */
#include "gameplay/effects/char_grow_anim_view.h"

#include "characters/skins/character_skin_model.h"
#include "registry/pg_sig.h"
#include "registry/types/random_sound.h"
#include "host/render/particle_system.h"
#include "host/scene/scene_object.h"

void CharGrowAnimView::OnCreate() {
  pgSIG::Char().CharBeganGrowing.AddListener<&CharGrowAnimView::OnCharStartGrowing>(this);
  pgSIG::Char().NewSkinWorldColorAvailable.AddListener<&CharGrowAnimView::ApplySkinColors>(this);
}

void CharGrowAnimView::OnDestroy() {
  pgSIG::Char().CharBeganGrowing.RemoveListener<&CharGrowAnimView::OnCharStartGrowing>(this);
  pgSIG::Char().NewSkinWorldColorAvailable.RemoveListener<&CharGrowAnimView::ApplySkinColors>(this);
}

// Gives null when there is no growth particle, too few children or no particle system on the
// child, so callers must check.
host::ParticleSystem* CharGrowAnimView::Emitter(size_t child) const {
  const host::ParticleSystem* growth = GrowParticle.Get();
  if (growth == nullptr || growth->Object().ChildCount() <= child) return nullptr;
  return growth->Object().Child(child).GetComponent<host::ParticleSystem>();
}

// Covers skin colours that were already available before this view began to listen.
void CharGrowAnimView::OnStart() { ApplySkinColors(); }

void CharGrowAnimView::ApplySkinColors() {
  const CharacterSkinModel* skin = CharacterSkinModel::me();
  const ICharSkinWorldColors* colors = skin != nullptr ? skin->Colors() : nullptr;
  // Without skin colours nothing is recoloured, custom star colours included.
  if (colors == nullptr) return;
  host::Color edge = colors->GetColor(SkinWorldColor::PlatformEdge);
  host::Color body = colors->GetColor(SkinWorldColor::PlatformBody);
  // Both are made opaque for the stars; the squares get their own alpha below.
  edge.a = 1.0f;
  body.a = 1.0f;

  // Each square is picked between the emitter's own colour and the skin's edge colour as
  // it stands when the burst goes off.
  host::Color squareEdge = edge;
  squareEdge.a = SquaresAlphaAtStart;
  for (size_t i = 0; i < SQUARES_PARTICLES; ++i) {
    if (host::ParticleSystem* square = Emitter(i)) square->SetStartColorRange(square->Settings().startColor, squareEdge);
  }

  for (size_t star = 0; star < TOTAL_STARS_PARTICLE; ++star) {
    // Stars follow the squares, so star 0 is the child at index SQUARES_PARTICLES. Reordering the
    // children would colour the wrong emitters.
    host::ParticleSystem* emitter = Emitter(SQUARES_PARTICLES + star);
    if (emitter == nullptr) continue;
    // The first half of the stars takes the first custom colour or the edge colour, the second
    // half the second custom colour or the body colour. With four stars, 0 and 1 form the first
    // half.
    const bool firstPair = star < TOTAL_STARS_PARTICLE / 2;
    if (useCustomColorsForGrowExplosionStars)
      emitter->SetStartColor(GrowStarsColor[firstPair ? 0 : 1]);
    else
      emitter->SetStartColor(firstPair ? edge : body);
  }
}

// A skin that lacks one of the colours keeps the colour already there.
void CharGrowAnimView::SetNeededColors(const IColorsTO& colors) {
  for (size_t i = 0; i < GROW_STARS_COLOR; ++i) {
    if (colors.Contains(GrowStarsColorIds[i])) GrowStarsColor[i] = colors.Get(GrowStarsColorIds[i]);
  }
  // Pushes the new star colours to the emitters, where they show only if custom colours are
  // switched on.
  ApplySkinColors();
}

void CharGrowAnimView::OnCharStartGrowing() {
  if (host::ParticleSystem* growth = GrowParticle.Get()) growth->Play(true);
  // The sound is requested even when there is no particle to play.
  pgSIG::GP().PlayRandomSound.Fire(RandomSound::CharGrow);
}
