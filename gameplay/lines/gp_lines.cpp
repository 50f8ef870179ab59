/*
 * Moves and scales the record lines for their owners, which keep the rules for when to do so.
 */
#include "gameplay/lines/gp_lines.h"

#include "host/scene/transform.h"

void ShowLine(host::Component& line, bool shown) {
  const float s = shown ? 1.0f : 0.0f;
  line.GetTransform().SetLocalScale(host::Vec3(s, s, s));
}

void PlaceLine(host::Component& line, const Rectangle& platformRect) {
  // A zone at Y 10 puts its line at 11.3.
  line.GetTransform().SetPosition(host::Vec3(0, platformRect.Y + GpLines::LineOverPlatOffset, 0));
  ShowLine(line, true);
}
