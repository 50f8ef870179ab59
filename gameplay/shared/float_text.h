#pragma once

#include <string>

// The shortest decimal text that reads back as the same float ("1.5", "0.45", "7").
std::string FloatText(float value);
