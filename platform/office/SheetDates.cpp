/*
 * Parses ISO-style text into spreadsheet numbers. Dates become sheet serials through the date
 * library, times become a fraction of a day, and durations become a signed count of days. Both
 * functions return false, leaving the output untouched, when text remains that they cannot read.
 */
#include "platform/office/SheetDates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/office/ExcelSheet.h"
#include "platform/system/DateTime.h"

bool IsoDateSerial(const char* Text, double& Serial) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, consumed = 0;
  double second = 0;
  TDateTime date = 0;
  const char* rest = Text;
  // The date part is optional; when it does not match, rest stays at the start so a lone time can
  // still be read.
  if (std::sscanf(rest, "%4d-%2d-%2d%n", &year, &month, &day, &consumed) == 3) {
    if (!TryEncodeDate(year, month, day, date)) return false;
    rest += consumed;
    if (*rest == 'T' || *rest == ' ') ++rest;
  }
  double time = 0;
  consumed = 0;
  if (std::sscanf(rest, "%2d:%2d:%lf%n", &hour, &minute, &second, &consumed) == 3 ||
      std::sscanf(rest, "%2d:%2d%n", &hour, &minute, &consumed) == 2) {
    // Seconds may carry a fraction, so 59.5 passes the range check but 60 does not.
    if (hour >= HoursPerDay || minute >= MinsPerHour || second < 0 || second >= SecsPerMin) return false;
    // Example: "09:30:00.5" gives (32400 + 1800 + 0.5) * 1000 / 86400000, about 0.39584 of a day.
    time = (hour * SecsPerHour + minute * SecsPerMin + second) * MSecsPerSec / MSecsPerDay;
    rest += consumed;
  }
  // Fails when nothing was read, or when anything other than "Z" or a sign-led zone remains; the
  // zone is never applied.
  if (rest == Text || (*rest && std::strcmp(rest, "Z") != 0 && *rest != '+' && *rest != '-')) return false;
  Serial = SheetSerialOfDate(date) + time;
  return true;
}

namespace {
constexpr double kSecondsPerDay = static_cast<double>(HoursPerDay) * SecsPerHour;
}  // namespace

bool IsoDurationDays(const char* Text, double& Days) {
  const char* at = Text;
  const bool negative = *at == '-';
  if (negative) ++at;
  // A P is required after the optional minus sign.
  if (*at++ != 'P') return false;
  double seconds = 0;
  bool inTime = false, any = false;
  while (*at) {
    if (*at == 'T' && !inTime) {
      inTime = true;
      ++at;
      continue;
    }
    char* end = nullptr;
    const double amount = std::strtod(at, &end);
    // Each amount must be a finite, non-negative number followed directly by its unit letter.
    if (end == at || !std::isfinite(amount) || amount < 0) return false;
    const char unit = *end;
    // Days are accepted only before T, and hours, minutes and seconds only after it. Example:
    // "PT1H30M" gives 5400 seconds, which is 0.0625 days.
    if (!inTime && unit == 'D')
      seconds += amount * kSecondsPerDay;
    else if (inTime && unit == 'H')
      seconds += amount * SecsPerHour;
    else if (inTime && unit == 'M')
      seconds += amount * SecsPerMin;
    else if (inTime && unit == 'S')
      seconds += amount;
    else
      return false;
    any = true;
    at = end + 1;
  }
  // A bare "P" or "PT" has no amounts and fails.
  if (!any || !std::isfinite(seconds)) return false;
  Days = (negative ? -seconds : seconds) / kSecondsPerDay;
  return true;
}
