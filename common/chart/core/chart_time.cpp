/*
 * Converts between calendar fields and day numbers by counting whole days on the Gregorian
 * calendar and adding the time of day as a fraction. Both directions share one zero day, so they
 * undo each other to the millisecond.
 */
#include "common/chart/core/chart_time.h"

#include <cmath>
#include <cstdint>

namespace kelmor {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the year before, which puts the leap day last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  // Division truncates towards zero, so negative days are shifted first to land in the right
  // 400-year block of 146097 days.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// This is -25569, so 1970-01-01 has the serial 25569.
const int64_t kSerialZero = DaysFromCivil(1899, 12, 30);

}  // namespace

double SerialDateTime(const DateTime& t) {
  const double days = static_cast<double>(DaysFromCivil(t.year, t.month, t.day) - kSerialZero);
  const double seconds = t.hour * 3600.0 + t.minute * 60.0 + t.second + t.millisecond / 1000.0;
  return days + seconds / 86400.0;
}

DateTime DateTimeOfSerial(double serial) {
  DateTime t;
  if (!std::isfinite(serial)) return t;
  // Whole milliseconds, so that 0:00:01 is not read as 0:00:00.999.
  const double total_ms = std::round(serial * 86400000.0);
  // Rounding down keeps the time of day positive: -0.25 is day -1 with 64800000 ms, 18:00 on
  // 1899-12-29.
  int64_t days = static_cast<int64_t>(std::floor(total_ms / 86400000.0));
  int64_t ms = static_cast<int64_t>(total_ms - static_cast<double>(days) * 86400000.0);
  CivilFromDays(days + kSerialZero, t.year, t.month, t.day);
  t.hour = static_cast<int>(ms / 3600000);
  t.minute = static_cast<int>(ms / 60000 % 60);
  t.second = static_cast<int>(ms / 1000 % 60);
  t.millisecond = static_cast<int>(ms % 1000);
  return t;
}

double DateAndHour(double serial) {
  // Going through the fields uses the millisecond rounding, so a serial a hair below 13:00 counts
  // as 13:00.
  DateTime t = DateTimeOfSerial(serial);
  t.minute = t.second = t.millisecond = 0;
  return SerialDateTime(t);
}

double SerialNow() {
  return SerialDateTime(Now());
}

}  // namespace kelmor
