// The headless game with a player's moves that the gameplay flows use, compiled into this
// executable too.
#include "tests/flows/gameplay/gameplay_flow.cpp"
