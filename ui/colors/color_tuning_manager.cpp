/*
 * Serves palette colours to registered setters from the candidates authored in the tune views
 * below the manager. A setter is painted as soon as it registers, and OnUpdate repaints the whole
 * set on its first run and whenever pickedCandidate changes. Painting hands the setter the holder,
 * whose GetColor calls back into updatedCategory, re-reads the category through ReadCategory and
 * picks one candidate. The setters are raw pointers the manager does not own, so each has to
 * remove itself before it is destroyed.
 */
#include "ui/colors/color_tuning_manager.h"

#include <algorithm>
#include <string>

#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "ui/colors/color_tune_views.h"

namespace {

using Candidates = TuningColorsHolder::Candidates;

// The view type and its three fields are template arguments, so one body serves all categories and
// a field that does not belong to the view fails to compile. No view gives nullopt, while a view
// with an empty array gives Candidates without colours; GetColor treats both as no colour.
template <class View, bool View::*UseDefault, host::Color View::*Default, std::vector<host::Color> View::*Colors>
std::optional<Candidates> ReadFrom(const host::Component& manager) {
  const View* view = manager.GetComponentInChildren<View>();
  if (view == nullptr) return std::nullopt;
  Candidates candidates;
  if (view->*UseDefault) {
    // The default is copied as the only candidate, so whatever the pick, the clamp in GetColor
    // lands on it.
    candidates.own.push_back(view->*Default);
  } else {
    // Points into the view instead of copying the array, so the entry is valid only while the view
    // lives. GetColor therefore refreshes the entry before using it.
    candidates.shared = &(view->*Colors);
  }
  return candidates;
}

// C is the stem of the field names, not the enumerator, and manager is taken from the scope of the
// use.
#define VEMTO_READ(View, C) ReadFrom<View, &View::use_##C##_DEF, &View::C##_DEF, &View::C>(manager)

// Maps each category to its view and fields. Without a default label, compilers that check enum
// switches can point out a category that has no case.
std::optional<Candidates> ReadCategory(const host::Component& manager, ColorCategory category) {
  switch (category) {
    case ColorCategory::FirstUpperButton: return VEMTO_READ(ButtonCat1_ColorTuneView, FirstUpperColors);
    case ColorCategory::FirstBottomButton: return VEMTO_READ(ButtonCat1_ColorTuneView, FirstBottomColors);
    case ColorCategory::SecondUpperButton: return VEMTO_READ(ButtonCat2_ColorTuneView, SecondUpperColors);
    case ColorCategory::SecondBottomButton: return VEMTO_READ(ButtonCat2_ColorTuneView, SecondBottomColors);
    case ColorCategory::ThirdUpperButton: return VEMTO_READ(ButtonCat3_ColorTuneView, ThirdUpperColors);
    case ColorCategory::ThirdBottomButton: return VEMTO_READ(ButtonCat3_ColorTuneView, ThirdBottomColors);
    case ColorCategory::HeaderBG: return VEMTO_READ(SomeHeader_ColorTuneView, HeaderBgColors);
    case ColorCategory::HeaderText: return VEMTO_READ(SomeHeader_ColorTuneView, HeaderTextColors);
    case ColorCategory::GenericText: return VEMTO_READ(OtherTexts_ColorTuneView, GenericTextColors);
    case ColorCategory::ScoreText: return VEMTO_READ(OtherTexts_ColorTuneView, ScoreTextColors);
    case ColorCategory::CoinsText: return VEMTO_READ(OtherTexts_ColorTuneView, CoinsTextColors);
    case ColorCategory::CharBody: return VEMTO_READ(CharBody_ColorTuneView, CharBodyColors);
    case ColorCategory::CharBottom: return VEMTO_READ(CharBody_ColorTuneView, CharBottomColors);
    case ColorCategory::PlatformContorno: return VEMTO_READ(Platforms_ColorTuneView, PlatformContornoColors);
    case ColorCategory::PlatformInterno: return VEMTO_READ(Platforms_ColorTuneView, PlatformInternoColors);
    case ColorCategory::PlatformInternoHighlight:
      return VEMTO_READ(Platforms_ColorTuneView, PlatformInternoHighlightColors);
    case ColorCategory::RilsFascia: return VEMTO_READ(RILS_ColorTuneView, RilsFasciaColors);
    case ColorCategory::RilsText: return VEMTO_READ(RILS_ColorTuneView, RilsTextColors);
    case ColorCategory::RilsButtonUp: return VEMTO_READ(RILS_ColorTuneView, RilsButtonsUpColors);
    case ColorCategory::RilsButtonDown: return VEMTO_READ(RILS_ColorTuneView, RilsButtonsDownColors);
    case ColorCategory::RilsButtonUpBlink: return VEMTO_READ(RILS_ColorTuneView, RilsButtonsUpBlinkColors);
    case ColorCategory::RilsButtonDownBlink: return VEMTO_READ(RILS_ColorTuneView, RilsButtonsDownBlinkColors);
    case ColorCategory::TitlePelko: return VEMTO_READ(TitleColorTune, TitlePelkoColors);
    case ColorCategory::TitleRoad: return VEMTO_READ(TitleColorTune, TitleRoadColors);
    case ColorCategory::BgFade1: return VEMTO_READ(ColorTune_GpBg, BgFade1Colors);
    case ColorCategory::BgFade2: return VEMTO_READ(ColorTune_GpBg, BgFade2Colors);
    case ColorCategory::BgFade3: return VEMTO_READ(ColorTune_GpBg, BgFade3Colors);
  }
  // Reached only by a value that matches no enumerator, such as 0.
  return std::nullopt;
}

#undef VEMTO_READ

// Categories read when the manager is created. One that is not listed, such as
// PlatformInternoHighlight, enters the table at its first GetColor.
constexpr ColorCategory kInitialCategories[] = {
    ColorCategory::FirstUpperButton, ColorCategory::FirstBottomButton, ColorCategory::SecondUpperButton,
    ColorCategory::SecondBottomButton, ColorCategory::ThirdUpperButton, ColorCategory::ThirdBottomButton,
    ColorCategory::GenericText, ColorCategory::ScoreText, ColorCategory::CoinsText,
    ColorCategory::PlatformInterno, ColorCategory::PlatformContorno, ColorCategory::CharBody,
    ColorCategory::CharBottom, ColorCategory::RilsText, ColorCategory::RilsFascia, ColorCategory::RilsButtonUp,
    ColorCategory::RilsButtonDown, ColorCategory::RilsButtonUpBlink, ColorCategory::RilsButtonDownBlink,
    ColorCategory::HeaderText, ColorCategory::HeaderBG, ColorCategory::TitlePelko, ColorCategory::TitleRoad,
    ColorCategory::BgFade1, ColorCategory::BgFade2, ColorCategory::BgFade3};

}  // namespace

std::optional<host::Color> TuningColorsHolder::GetColor(ColorCategory category) const {
  // Changes the table although this method is const, because it goes through the manager
  // reference. It has to come before the find, since it erases the entry and would invalidate the
  // iterator.
  _manager.updatedCategory(category);
  const auto found = ColorsTable.find(category);
  if (found == ColorsTable.end() || found->second.Colors().empty()) {
    host::Log::Warning("Colour tuning: no colour authored for category " +
                       std::to_string(static_cast<int32_t>(category)) + "; the target keeps its colour.");
    return std::nullopt;
  }
  const std::vector<host::Color>& colors = found->second.Colors();
  // Clamps the pick at both ends: with three colours, a pick of -1 gives index 0 and a pick of 5
  // gives index 2. The subtraction below cannot wrap because an empty list has already returned.
  const size_t pick = static_cast<size_t>(std::max(PickedCandidate, 0));
  return colors[std::min(pick, colors.size() - 1)];
}

void ColorTuningManager::OnCreate() {
  _tuningColorsHolder.ColorsTable.clear();
  initTable();
  pgSIG::UI().RegisterColorTuner.AddListener<&ColorTuningManager::RegisterColorTuner>(this);
  pgSIG::UI().RemoveColorTuner.AddListener<&ColorTuningManager::RemoveColorTuner>(this);
  // Pushed last, so whoever receives the manager from the keeper finds the table read and the
  // listeners attached.
  Morvane::Library::Keeper::Keeper::Push<ColorTuningManager>(this);
}

void ColorTuningManager::OnDestroy() {
  pgSIG::UI().RegisterColorTuner.RemoveListener<&ColorTuningManager::RegisterColorTuner>(this);
  pgSIG::UI().RemoveColorTuner.RemoveListener<&ColorTuningManager::RemoveColorTuner>(this);
}

void ColorTuningManager::OnUpdate() {
  // Both picks start at 0, so without isInited the first frame would look unchanged and skip the
  // initial painting.
  if (isInited && pickedCandidate == _tuningColorsHolder.PickedCandidate) return;
  // Copied before painting because GetColor reads the holder's pick, not the manager's field.
  _tuningColorsHolder.PickedCandidate = pickedCandidate;
  ApplyPickedCandidate();
  isInited = true;
}

void ColorTuningManager::initTable() {
  for (ColorCategory category : kInitialCategories) updatedCategory(category);
}

void ColorTuningManager::updatedCategory(ColorCategory category) {
  auto& table = _tuningColorsHolder.ColorsTable;
  // Erased first, so a category whose view has gone ends up absent instead of keeping a pointer
  // into the old view.
  table.erase(category);
  if (std::optional<TuningColorsHolder::Candidates> candidates = ReadCategory(*this, category)) {
    table.emplace(category, std::move(*candidates));
  }
}

void ColorTuningManager::RegisterColorTuner(ITuningColorSetter* setter) {
  if (setter == nullptr) return;
  // The set keeps one entry however often a setter registers, but every registration paints it
  // again with the holder's current pick.
  tuningColorSetters.insert(setter);
  SetTuningColors(setter);
}

void ColorTuningManager::RemoveColorTuner(ITuningColorSetter* setter) { tuningColorSetters.erase(setter); }

void ColorTuningManager::SetTuningColors(ITuningColorSetter* setter) { setter->SetTunedColor(_tuningColorsHolder); }

void ColorTuningManager::ApplyPickedCandidate() {
  // Iterates over a copy, because a setter that registers or removes one while being painted would
  // change the set and could invalidate its iterators. The set has no defined order, so setters
  // must not depend on being painted one after another.
  _paintOrder.assign(tuningColorSetters.begin(), tuningColorSetters.end());
  for (ITuningColorSetter* setter : _paintOrder) SetTuningColors(setter);
}
