#pragma once

#include <string>

#include "foundation/time/date_time.h"

// The standard text of a time span: [-][d.]hh:mm:ss[.fffffff].
std::string TimeSpanText(System::TimeSpan span);
