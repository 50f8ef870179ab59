/*
 * Sprays particles from the sides of the character that a cut removed. Size reports update the
 * current sizes, and the cut signal then makes Play place each cut side's emitter by the current
 * size and set its strength by the previous one. Play ends by making the current size the previous
 * one, so the new size must be reported before the cut signal arrives. Colours follow a separate
 * path, from the skin's signals through ApplySkinColors.
 */
#include "gameplay/effects/juice_char_cut_anim_view.h"

#include "characters/skins/character_skin_model.h"
#include "registry/pg_sig.h"
#include "gameplay/effects/char_anim_utils.h"
#include "host/render/particle_system.h"
#include "host/scene/scene_object.h"

namespace {
// The values are child positions and also index CutStartColor and ALPHA_GRADES, so the order of
// the children and of both arrays must match.
enum Side { Top = 0, Right = 1, Bottom = 2, Left = 3 };
}

void JuiceCharCutAnimView::OnCreate() {
  pgSIG::Char().CharCutted.AddListener<&JuiceCharCutAnimView::Play>(this);
  pgSIG::Char().CharBeganGrowing.AddListener<&JuiceCharCutAnimView::OnGrowing>(this);
  pgSIG::Char().NewSkinWorldColorAvailable.AddListener<&JuiceCharCutAnimView::ApplySkinColors>(this);
}

void JuiceCharCutAnimView::OnDestroy() {
  pgSIG::Char().CharCutted.RemoveListener<&JuiceCharCutAnimView::Play>(this);
  pgSIG::Char().CharBeganGrowing.RemoveListener<&JuiceCharCutAnimView::OnGrowing>(this);
  pgSIG::Char().NewSkinWorldColorAvailable.RemoveListener<&JuiceCharCutAnimView::ApplySkinColors>(this);
}

host::ParticleSystem* JuiceCharCutAnimView::Emitter(int side) const {
  // A missing child gives null, which the callers treat as a side with nothing to spray.
  if (Object().ChildCount() <= static_cast<size_t>(side)) return nullptr;
  return Object().Child(static_cast<size_t>(side)).GetComponent<host::ParticleSystem>();
}

void JuiceCharCutAnimView::OnStart() {
  ApplySkinColors();
  if (!SetTheseVelocityValues) return;
  for (int side = 0; side < TOTAL_PS; ++side) {
    if (host::ParticleSystem* emitter = Emitter(side)) {
      emitter->Settings().startSpeed = host::MinMax(MIN_START_VELOCITY, MAX_START_VELOCITY);
    }
  }
}

void JuiceCharCutAnimView::ApplySkinColors() {
  const CharacterSkinModel* skin = CharacterSkinModel::me();
  const ICharSkinWorldColors* colors = skin != nullptr ? skin->Colors() : nullptr;
  // Only the automatic mode needs the skin's colours; the custom ones are already held in
  // CutStartColor. This check is also what makes the use of colors in the loop valid.
  if (SetAutomaticAlphaOfBaseColor4PSEmitter && colors == nullptr) return;
  for (int side = 0; side < TOTAL_PS; ++side) {
    host::Color color = CutStartColor[static_cast<size_t>(side)];
    if (SetAutomaticAlphaOfBaseColor4PSEmitter) {
      color = colors->GetColor(SkinWorldColor::PlatformEdge);
      // One edge colour serves all four sides, told apart by alpha alone, from 0.176 at the top to
      // 0.706 on the left.
      color.a = ALPHA_GRADES[static_cast<size_t>(side)];
    }
    if (host::ParticleSystem* emitter = Emitter(side)) emitter->SetStartColor(color);
  }
}

// A skin that lacks one of the colours keeps the colour already there.
void JuiceCharCutAnimView::SetNeededColors(const IColorsTO& colors) {
  for (size_t i = 0; i < MAX_START_CUT_COLOR; ++i) {
    if (colors.Contains(CutStartColorIds[i])) CutStartColor[i] = colors.Get(CutStartColorIds[i]);
  }
  ApplySkinColors();
}

void JuiceCharCutAnimView::OnCharSizeChanged(::Size size) {
  // Only the current sizes change here. Writing the previous ones too would lose the size before
  // the cut, which Play still needs.
  current_player_width_normalized = CharAnimUtils::Normalized(size.width);
  current_player_height_normalized = CharAnimUtils::Normalized(size.height);
}

// A growth starts the next cut from the full size.
void JuiceCharCutAnimView::OnGrowing() {
  prec_player_width_normalized = CharAnimUtils::SideRange;
  prec_player_height_normalized = CharAnimUtils::SideRange;
}

void JuiceCharCutAnimView::Tune(int side, host::Vec3 position, float previous) {
  host::ParticleSystem* emitter = Emitter(side);
  if (emitter == nullptr) return;
  emitter->GetTransform().SetLocalPosition(position);
  host::ParticleSettings& settings = emitter->Settings();
  settings.coneRadius = CharAnimUtils::Map(MIN_CONE_RADIUS, MAX_CONE_RADIUS, previous);
  // Assigning a single entry replaces the bursts of the last cut instead of adding to them. It
  // fires at time 0 with a particle count between the two mapped bounds.
  settings.bursts.assign(1, host::ParticleBurst{
                                0.0f, CharAnimUtils::MapRounded(MIN_MINCOUNT_BURST_EMISSION, MAX_MINCOUNT_BURST_EMISSION, previous),
                                CharAnimUtils::MapRounded(MIN_MAXCOUNT_BURST_EMISSION, MAX_MAXCOUNT_BURST_EMISSION, previous)});
  settings.startSize = host::MinMax(CharAnimUtils::Map(MIN_START_SIZE1, MAX_START_SIZE1, previous),
                                    CharAnimUtils::Map(MIN_START_SIZE2, MAX_START_SIZE2, previous));
  // The burst sits at time 0, so the emitter is stopped and started afresh for each cut to reach
  // it.
  emitter->Stop(true);
  emitter->Play(true);
}

void JuiceCharCutAnimView::Play(CutInfo cutInfo) {
  const float h = current_player_height_normalized;
  const float w = current_player_width_normalized;
  const float ph = CharAnimUtils::Map(MIN_POSITION, MAX_POSITION, h);
  const float pw = CharAnimUtils::Map(MIN_POSITION, MAX_POSITION, w);
  // Top and bottom go by height, right and left by width. If the width goes from 1.425 to 1.0, a
  // right cut sits at the position for 1.0 and sprays with the strength for 1.425; the next one
  // sprays with the strength for 1.0.
  if (cutInfo.Top) Tune(Top, host::Vec3(0, ph, 0), prec_player_height_normalized);
  if (cutInfo.Right) Tune(Right, host::Vec3(pw, 0, 0), prec_player_width_normalized);
  if (cutInfo.Bottom) Tune(Bottom, host::Vec3(0, -ph, 0), prec_player_height_normalized);
  if (cutInfo.Left) Tune(Left, host::Vec3(-pw, 0, 0), prec_player_width_normalized);
  // Saved after the emitters are tuned, and for both axes even if only one was cut.
  prec_player_width_normalized = w;
  prec_player_height_normalized = h;
}
