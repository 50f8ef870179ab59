#pragma once

// Tells the command registry how to make the game's commands; the start-up does this
// before it forces the registries, so the commands exist before any initialiser runs.
void InstallGameCommands();
