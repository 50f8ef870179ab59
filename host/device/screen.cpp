/*
 * Keeps one process-wide pixel size, starting at the reference size, from which the ratio and the
 * flip between y-down and y-up points are computed on each call.
 */
#include "host/device/screen.h"

namespace host {
namespace {

int g_width = Screen::kReferenceWidth;
int g_height = Screen::kReferenceHeight;

}  // namespace

int Screen::Width() { return g_width; }
int Screen::Height() { return g_height; }
Vec2 Screen::Size() { return {static_cast<float>(g_width), static_cast<float>(g_height)}; }

void Screen::SetSize(int width, int height) {
  g_width = width < 1 ? 1 : width;
  g_height = height < 1 ? 1 : height;
}

float Screen::Ratio() { return static_cast<float>(g_width) / static_cast<float>(g_height); }

Vec2 Screen::FromTopLeft(Vec2 topLeftPoint) {
  // At height 1920, y 100 becomes 1820, and 1820 becomes 100 again, so one formula serves both
  // directions.
  return {topLeftPoint.x, static_cast<float>(g_height) - topLeftPoint.y};
}

}  // namespace host
