#pragma once

#include "gameplay/shared/rectangle.h"
#include "host/scene/component.h"

namespace GpLines {
// Zones spawned ahead of the character.
inline constexpr int32_t NumOfPlatPreSpawner = 2;
// World units between a zone's centre and its line.
inline constexpr float LineOverPlatOffset = 1.3f;
}  // namespace GpLines

// A record line placed on the zone at which the player will reach its reference score.
class IGpLine {
 public:
  virtual ~IGpLine() = default;
  virtual bool ToBeSetOnThisPlatform(const Rectangle& platformRect) = 0;
  virtual void SetOnThisPlatform(const Rectangle& platformRect) = 0;
  virtual void ResetLine() = 0;
};

// A line is shown at scale 1 and hidden at scale 0, keeping its last place.
void ShowLine(host::Component& line, bool shown);
void PlaceLine(host::Component& line, const Rectangle& platformRect);
