#include "gameplay/park/char_cutter_monos.h"

#include <exception>

#include "registry/pg_sig.h"
#include "gameplay/character/char_model.h"
#include "gameplay/park/parking_mode_checker_monos.h"
#include "gameplay/shared/guarded_fire.h"
#include "host/log/log.h"

CutInfo CharCutterMonos::Cut() {
  const std::optional<Rectangle> c = ParkingModeCheckerMonos::CharRectangle();
  const std::optional<Rectangle> z = ParkingModeCheckerMonos::CurrentZoneRectangle();
  if (!c || !z) {
    host::Log::Warning("CharCutterMonos: nothing to cut against");
    return CutInfo();
  }
  CutResult result;
  try {
    result = CutCharacter(*c, *z, CutFilters{ActiveMinSizeFilter, ActiveRatioFilter, charMinRatio});
  } catch (const std::exception& failure) {
    // The zone always carries the character's size and a cut follows an overlap, so this
    // is a broken scene; the character keeps its size and the park goes on.
    host::Log::Error(std::string("CharCutterMonos: cut refused: ") + failure.what());
    return CutInfo();
  }
  ApplyCutOnPlayerTransform(result);
  ApplyCutOnCharGraphic(result);
  GuardedFire(pgSIG::Char().CharCutted, result.CutInfo);
  GuardedFire(pgSIG::GP().PlayRandomSound, RandomSound::CharCut);
  return result.CutInfo;
}

void CharCutterMonos::ApplyCutOnPlayerTransform(const CutResult& result) {
  if (SizerView* logic = CharModel::me()->LogicCharSizer()) logic->SetSize(result.Rectangle.GetSize());
}

void CharCutterMonos::ApplyCutOnCharGraphic(const CutResult& result) {
  if (SizerView* graphic = CharModel::me()->GraphicCharSizer()) graphic->SetSize(result.Rectangle.GetSize());
}
