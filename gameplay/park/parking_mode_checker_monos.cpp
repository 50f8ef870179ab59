/*
 * Reads the character's logic rectangle and the current zone's at the moment of the call and hands
 * both to DecideParkingMode with the threshold.
 */
#include "gameplay/park/parking_mode_checker_monos.h"

#include "gameplay/character/char_model.h"
#include "gameplay/park/parking_rule.h"
#include "gameplay/zones/parking_zone_model.h"

std::optional<Rectangle> ParkingModeCheckerMonos::CharRectangle() {
  const SizerView* logic = CharModel::me()->LogicCharSizer();
  if (logic == nullptr) return std::nullopt;
  return logic->GetRectangle();
}

std::optional<Rectangle> ParkingModeCheckerMonos::CurrentZoneRectangle() {
  const ParkingZoneMonos* zone = ParkingZoneModel::me()->CurrentParkingZone();
  if (zone == nullptr) return std::nullopt;
  return zone->GetRectangle();
}

ParkingMode ParkingModeCheckerMonos::DetectParkingMode() const {
  const std::optional<Rectangle> c = CharRectangle();
  const std::optional<Rectangle> z = CurrentZoneRectangle();
  // Without a character or a zone there is nothing to compare, so the park counts as missed.
  if (!c || !z) return ParkingMode::Missed;
  return DecideParkingMode(*c, *z, perfectThreshold);
}
