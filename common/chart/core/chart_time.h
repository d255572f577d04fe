// Date-times of the chart's time mode as day numbers: days since 1899-12-30 0:00 with
// the time of day as the fraction, the form in which record tables hold them.
#pragma once

#include "common/data/text_tools.h"

namespace kelmor {

// The length of one second as a date-time difference [d].
inline constexpr double kOneSecond = 1.0 / 86400.0;

double SerialDateTime(const DateTime& t);
DateTime DateTimeOfSerial(double serial);
// The date and whole hour of a date-time (the minutes and seconds cut off).
double DateAndHour(double serial);
// The date-time now.
double SerialNow();

}  // namespace kelmor
