#pragma once
// A number format as spreadsheet programs write it, cut into its sections and the parts of each:
// literal text, digit placeholders, the decimal point, thousands separators, percent, exponent,
// fraction bar, the text placeholder, and the parts of dates, times and elapsed times. Quoted and
// escaped text, padding (_x) and fill (*x) are literals; colours and locale tags are left out, a
// currency tag ([$€-407]) is its symbol.
#include <vector>

#include "platform/system/SysTypes.h"

enum TSheetFormatPart {
  sfLiteral,         // Text shown as it stands
  sfFill,            // the fill character (*x), Text the character
  sfDigit,           // Text "0", "#" or "?"
  sfPoint,           // the decimal point
  sfComma,           // a thousands separator, or after the last digit a division by 1000
  sfPercent,         // the value times 100
  sfExponent,        // Text "E+", "E-", "e+" or "e-"
  sfFractionBar,     // the "/" between a numerator and a denominator
  sfTextValue,       // "@": the cell's text
  sfGeneral,         // "General": the value as the general format shows it
  sfYear,            // Count 2 (yy) or 4 (yyyy)
  sfMonth,           // Count 1 or 2: the number; 3 the short name, 4 the long name, 5 the first letter
  sfDay,             // Count 1 or 2: the number; 3 the short weekday name, 4 the long one
  sfHour,            // Count 1 or 2
  sfMinute,          // Count 1 or 2; an "m" after an hour or before seconds
  sfSecond,          // Count 1 or 2
  sfElapsedHours,    // [h], Count digits at least
  sfElapsedMinutes,  // [m]
  sfElapsedSeconds,  // [s]
  sfSecondFraction,  // a decimal point and Count zeros after seconds: tenths, hundredths, thousandths
  sfAmPm,            // Text "AM/PM", "am/pm", "A/P" or "a/p" as written: the hour runs to 12
};

struct TSheetFormatToken {
  TSheetFormatPart Part;
  WideString Text;
  int Count = 1;
};

// A condition in brackets ([>100]) chooses its section for the values that meet it.
enum TSheetCondition { scNone, scLess, scLessEqual, scEqual, scNotEqual, scGreaterEqual, scGreater };

struct TSheetFormatSection {
  std::vector<TSheetFormatToken> Tokens;
  TSheetCondition Condition = scNone;
  double Operand = 0;
  bool ShowsDate() const;  // a calendar date: a year, month or day part
  bool ShowsTime() const;  // any date, time or elapsed-time part
  bool HasElapsed() const;
  bool Has(TSheetFormatPart Part) const;
};

// The sections in order (at most four: positive, negative, zero, text). An empty format gives one
// section holding General.
std::vector<TSheetFormatSection> ParseSheetNumberFormat(const WideString& Format);
