#pragma once

#include <ranges>

#include "host/scene/ref.h"

namespace host {

// The targets of a container of handles that are still alive, as plain pointers for the
// span of one walk: a destroyed target is skipped rather than read.
template <std::ranges::input_range Handles>
auto LiveTargets(const Handles& handles) {
  return handles | std::views::transform([](const auto& handle) { return handle.Get(); }) |
         std::views::filter([](const auto* target) { return target != nullptr; });
}

}  // namespace host
