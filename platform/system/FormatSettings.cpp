/*
 * Builds the English (United States) settings and starts the program-wide settings from them.
 */
#include "platform/system/FormatSettings.h"

namespace {

// Two-digit years fall within half a century before or after the current year.
constexpr uint16_t kCenturyWindowYears = 50;

}  // namespace

TFormatSettings DefaultFormatSettings() {
  // Values follow the field order of TFormatSettings, so adding or moving a field shifts every
  // value after it; 0, 0, 2 are CurrencyFormat "$1", NegCurrFormat "($1)" and two currency
  // decimals.
  return TFormatSettings{'.',
                         ',',
                         ',',
                         '/',
                         ':',
                         "M/d/yyyy",
                         "dddd, MMMM dd, yyyy",
                         "h:mm AMPM",
                         "h:mm:ss AMPM",
                         "AM",
                         "PM",
                         "$",
                         0,
                         0,
                         2,
                         {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
                         {"January", "February", "March", "April", "May", "June", "July", "August", "September",
                          "October", "November", "December"},
                         {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
                         {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
                         kCenturyWindowYears};
}

// The program may change this copy; DefaultFormatSettings still gives the original values to put a
// field back.
TFormatSettings FormatSettings = DefaultFormatSettings();
