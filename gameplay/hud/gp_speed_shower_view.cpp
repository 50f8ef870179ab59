#include "gameplay/hud/gp_speed_shower_view.h"

#include <cmath>
#include <cstdio>

#include "core/keeper/keeper.h"
#include "gameplay/speed/game_speed_director.h"

namespace {
// Two decimals, halves to even (nearbyint under the default rounding mode).
double RoundToCents(double value) { return std::nearbyint(value * 100.0) / 100.0; }
}  // namespace

void GPSpeedShowerView::OnCreate() {
  Hide();
  Morvane::Library::Keeper::Keeper::Push<GPSpeedShowerView>(this);
}

void GPSpeedShowerView::OnStart() {
  // The texts are wired after creation: hide them for real now.
  currentlyHided = false;
  Hide();
  normalizedMaxScale = GameSpeedDirector::MaxSpeedScale - GameSpeedDirector::SpeedScale;
}

void GPSpeedShowerView::OnUpdate() {
  if (GeneralToggler && toggler4OnlyGPActivation) {
    Show();
    UpdateSpeed();
  } else {
    Hide();
  }
}

void GPSpeedShowerView::Hide() {
  if (currentlyHided) return;
  for (const auto& text : {currentSpeedText, speedPercentageText})
    if (text) text->GetTransform().SetLocalScale(host::Vec3(0, 0, 0));
  currentlyHided = true;
}

void GPSpeedShowerView::Show() {
  if (!currentlyHided) return;
  for (const auto& text : {currentSpeedText, speedPercentageText})
    if (text) text->GetTransform().SetLocalScale(host::Vec3(1, 1, 0));
  currentlyHided = false;
}

// A view started at the top speed has no speed-up left to measure: it reads 0 rather than
// dividing by nothing.
void GPSpeedShowerView::UpdateSpeed() {
  normalizedCurrentScaleSpeed = GameSpeedDirector::SpeedScale - 1.0f;
  const double share =
      normalizedMaxScale > 0.0f ? static_cast<double>(normalizedCurrentScaleSpeed) / normalizedMaxScale * 100.0 : 0.0;
  percentageSpeed = RoundToCents(share);
  if (speedPercentageText) speedPercentageText->SetText(PercentageText(percentageSpeed) + suffixPerc);
}

std::string GPSpeedShowerView::PercentageText(double percentage) {
  const double rounded = RoundToCents(percentage);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", rounded == 0.0 ? 0.0 : rounded);
  std::string text(buffer);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string GPSpeedShowerView::GetSpeed() const { return currentSpeedText ? currentSpeedText->Text() : std::string(); }

std::string GPSpeedShowerView::GetScalePerc() const { return PercentageText(percentageSpeed); }
