// The economy flows' shared steps (to the gift screen), compiled into this executable too.
#include "tests/flows/meta/meta_flow.cpp"
