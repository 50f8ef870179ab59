#pragma once

#include <functional>
#include <string_view>

#include "tests/flows/main_road/game_run.h"

// The screens a player walks through in one language, from home through the options, the
// popups, the character screens and a game to its lose screen; each screen is visited
// once it rests, by the name it goes by.
using ScreenVisit = std::function<void(GameRun& run, std::string_view screen)>;
void WalkTheScreens(std::string_view language, const ScreenVisit& visit);
