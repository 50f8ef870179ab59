/*
 * Takes the overlap and passes it through the enabled filters, each working on the result of the
 * one before.
 */
#include "gameplay/park/char_cut_rule.h"

#include "gameplay/park/rectangle_intersector.h"
#include "gameplay/park/rectangle_thresholders.h"
#include "foundation/constants/game_constants.h"

CutResult CutCharacter(const Rectangle& c, const Rectangle& z, const CutFilters& filters) {
  CutResult result = RectangleIntersector::Intersect(c, z);
  if (filters.ActiveMinSizeFilter) {
    result = RectangleSizeThresholder::ApplyThreshold(result, GameConstants::CHAR_MIN_SIZE.x, GameConstants::CHAR_MIN_SIZE.y);
  }
  // The ratio comes last, so it judges the size after the minimum has been applied.
  if (filters.ActiveRatioFilter) result = RectangleRatioThresholder::ApplyThreshold(result, filters.charMinRatio);
  return result;
}
