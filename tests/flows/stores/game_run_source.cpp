// The headless game run the main-road flows use, compiled into this executable too.
#include "tests/flows/main_road/game_run.cpp"
