#pragma once
// The locale conventions every formatter and parser reads: separators, date and time patterns,
// currency layout and the month and day names. They default to English (United States) whatever
// the machine's locale is, so that results are the same everywhere; tests may change a field and
// put it back.
#include <cstdint>

#include "platform/system/DateTime.h"
#include "platform/system/SysTypes.h"

// The implicit copy of the arrays walks them by a hidden index, which the checks take for a name.
// NOLINTNEXTLINE(readability-identifier-naming,bugprone-reserved-identifier)
struct TFormatSettings {
  char DecimalSeparator;
  char ThousandSeparator;
  char ListSeparator;
  char DateSeparator;
  char TimeSeparator;
  AnsiString ShortDateFormat;
  AnsiString LongDateFormat;
  AnsiString ShortTimeFormat;
  AnsiString LongTimeFormat;
  AnsiString TimeAMString;
  AnsiString TimePMString;
  AnsiString CurrencyString;
  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
  uint8_t CurrencyFormat;
  // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $",
  // 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
  uint8_t NegCurrFormat;
  uint8_t CurrencyDecimals;
  AnsiString ShortMonthNames[MonthsPerYear];
  AnsiString LongMonthNames[MonthsPerYear];
  // Index 0 is Sunday.
  AnsiString ShortDayNames[DaysPerWeek];
  AnsiString LongDayNames[DaysPerWeek];
  // A two-digit year lands within this many years before the current year, or after it.
  uint16_t TwoDigitYearCenturyWindow;
};

// The English (United States) conventions.
TFormatSettings DefaultFormatSettings();

// The settings in force for the whole program.
extern TFormatSettings FormatSettings;
