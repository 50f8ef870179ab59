/*
 * Builds the list of start-up animation ids and applies it to Waller, which discards its earlier
 * state, so this must run before animations start or flows wait.
 */
#include "foundation/waller/pg_waller_initer.h"

std::array<int32_t, 22> PGWallerIniter::DeclaredAnimations() {
  // Eight fixed ids plus two for each of seven rows fill the 22 places exactly.
  std::array<int32_t, 22> ids{};
  size_t at = 0;
  for (int32_t id : FixedAnimations) ids[at++] = id;
  for (int32_t row : OfferRows) {
    ids[at++] = row + 1;
    ids[at++] = row + 2;
  }
  return ids;
}

void PGWallerIniter::Initialize() {
  wallerSettings.emplace();
  DeclareAnimations();
  wallerSettings->Apply();
}

void PGWallerIniter::DeclareAnimations() {
  const auto ids = DeclaredAnimations();
  wallerSettings->DeclareAnimations(std::span<const int32_t>(ids));
}
