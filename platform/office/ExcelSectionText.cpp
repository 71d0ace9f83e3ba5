/*
 * Turns a number or a date serial into the text that one section of a spreadsheet number format
 * shows. SheetNumberText picks one of three paths. A section holding General writes FloatToStr
 * text. A section with a fraction bar goes through TFractionLayout. Any other section goes through
 * TNumberLayout, which handles percent, thousands scaling, rounding, grouping and exponents.
 * SheetDateText builds a TSheetTime from the serial once and joins what each token shows of it.
 * Both layouts keep a reference to the section's tokens, so they live only within the call that
 * builds them, and separators and names come from FormatSettings.
 */
#include "platform/office/ExcelSectionText.h"

#include <cmath>

#include "platform/office/ExcelSheet.h"
#include "platform/system/DateTime.h"
#include "platform/system/FloatDecimal.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextEncoding.h"

namespace {
using TTokens = std::vector<TSheetFormatToken>;

// The most significant digits a sheet keeps of a number.
constexpr int kSheetPrecision = 15;
// The largest denominator tried for each digit a fraction's denominator may have.
constexpr int kDenominatorLimits[] = {1, 9, 99, 999, 9999};
// The last index of kDenominatorLimits, so a denominator with more than four placeholders is still
// limited to 9999.
constexpr int kMostDenominatorPlaces = 4;
// A continued fraction ends when its rest is this small, or after this many steps.
constexpr double kFractionTolerance = 1e-12;
constexpr int kMostFractionSteps = 64;
constexpr int kHoursPerHalfDay = 12;
constexpr int kYearsPerCentury = 100;
constexpr int kThousand = 1000;
constexpr int kDigitsPerGroup = 3;

WideString Widen(const AnsiString& Text) { return AnsiToWide(Text); }
WideString Widen(char C) { return AnsiToWide(AnsiString(1, C)); }

// Left-pads the decimal digits with zeros up to Width and never cuts them: Padded(7, 2) gives
// "07", Padded(123, 2) gives "123", and a Width of 0 adds nothing.
WideString Padded(long long Value, int Width) {
  WideString digits = Widen(std::to_string(Value));
  if (static_cast<int>(digits.size()) < Width) digits.insert(0, Width - digits.size(), u'0');
  return digits;
}

// What a digit placeholder shows where the number has no digit: "0" a zero, "?" a blank, "#" nothing.
WideString Pad(const WideString& Placeholder) {
  if (Placeholder == u"0") return u"0";
  return Placeholder == u"?" ? u" " : u"";
}

bool IsDigit(const TSheetFormatToken& T) { return T.Part == sfDigit; }

// What each digit placeholder (at the token indexes Places) shows of Digits, filled from the right;
// the first takes the digits left over.
std::vector<WideString> PlaceDigits(const TTokens& Tokens, const std::vector<size_t>& Places,
                                    const std::string& Digits) {
  // Example: Digits "12345" over the placeholders "#", "0", "0" gives {"123", "4", "5"}, and
  // Digits "5" over "0", "0" gives {"0", "5"}.
  std::vector<WideString> shown(Places.size());
  int next = static_cast<int>(Digits.size()) - 1;
  // Counting k down with k-- > 0 stops at 0 without wrapping the unsigned index, and an empty
  // Places gives an empty result.
  for (size_t k = Places.size(); k-- > 0;) {
    shown[k] = next >= 0 ? Widen(Digits[next--]) : Pad(Tokens[Places[k]].Text);
    // Once the first placeholder is reached, every digit still left goes in front of it, so a
    // number wider than the format still shows all its integer digits.
    if (k == 0 && next >= 0) shown[k].insert(0, Widen(Digits.substr(0, next + 1)));
  }
  return shown;
}

// ---------------------------------------------------------------- digits and decimals

class TNumberLayout {
 public:
  // Scans the tokens once. Exponent is the first exponent token, or T.size() when there is none.
  // Point is the first point before it, or Exponent when there is none, so "i < Point" means the
  // integer side. Example: "#,##0.00" yields four integer places, Grouped set by the comma before
  // the last digit, and Decimals 2. "0.0,," ends in two commas after its last digit, so Scaling is
  // 2 and the value is divided by a million.
  explicit TNumberLayout(const TTokens& Tokens) : T(Tokens) {
    Exponent = Find(sfExponent, 0, T.size());
    Point = Find(sfPoint, 0, Exponent);
    for (size_t i = 0; i < Exponent; ++i)
      if (IsDigit(T[i])) LastDigit = i;
    // Commas right after the last digit divide by a thousand each; other commas group thousands.
    for (size_t i = LastDigit + 1; LastDigit != npos && i < Exponent && T[i].Part == sfComma; ++i) ++Scaling;
    for (size_t i = 0; i < Exponent; ++i) {
      if (T[i].Part == sfComma && (LastDigit == npos || i < LastDigit)) Grouped = true;
      if (T[i].Part == sfPercent) ++Percents;
      if (IsDigit(T[i]) && i < Point) IntegerPlaces.push_back(i);
      if (IsDigit(T[i]) && i > Point) ++Decimals;
    }
    // A literal between two integer placeholders, as in "000-0000", sets Interleaved, which keeps
    // each placeholder's own digit instead of regrouping them in thousands.
    for (size_t k = 1; k < IntegerPlaces.size(); ++k)
      for (size_t i = IntegerPlaces[k - 1] + 1; i < IntegerPlaces[k]; ++i)
        if (T[i].Part == sfLiteral) Interleaved = true;
  }

  WideString Text(double Value) {
    // Value is a magnitude here (the caller passes fabs), and percent and scaling apply before any
    // rounding.
    for (int p = 0; p < Percents; ++p) Value *= 100;
    for (int s = 0; s < Scaling; ++s) Value /= kThousand;
    int exponent = 0;
    // Only with an exponent token does exponent change from 0.
    TFloatRec rec = Exponent < T.size() ? Mantissa(Value, exponent) : Rounded(Value);
    const std::string integer = IntegerDigits(rec);
    const std::string fraction = FractionDigits(rec, Decimals);
    std::vector<WideString> places = PlaceIntegerDigits(integer);
    WideString out;
    size_t place = 0, decimal = 0;
    const size_t lastShownDecimal = LastShownDecimal(fraction);
    for (size_t i = 0; i < T.size(); ++i) {
      const TSheetFormatToken& t = T[i];
      // The exponent token ends the walk, since ExponentText itself writes every token after it.
      if (i == Exponent) {
        out += ExponentText(t, exponent, i);
        break;
      }
      if (IsDigit(t) && i < Point) {
        out += places[place++];
      } else if (IsDigit(t)) {
        const char d = fraction[decimal];
        // Trailing zero decimals under "#" or "?" show their pad. Example: 1.50 under "0.0#" gives
        // fraction "50" and lastShownDecimal 1, so the second decimal shows nothing and the text
        // is "1.5".
        out += decimal < lastShownDecimal || d != '0' ? Widen(d) : Pad(t.Text);
        ++decimal;
      } else if (t.Part == sfPoint) {
        // The format's point always shows the locale's decimal separator.
        out += Widen(FormatSettings.DecimalSeparator);
      } else {
        // Comma tokens write nothing here; grouping separators come from GroupThousands instead.
        out += LiteralText(t);
      }
    }
    return out;
  }

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);
  // A reference to the caller's tokens, which must outlive the layout.
  const TTokens& T;
  // An absent exponent or point sits at the end of the range it was searched in; LastDigit stays
  // npos when there is no digit placeholder.
  size_t Exponent = 0, Point = 0, LastDigit = npos;
  int Scaling = 0, Percents = 0, Decimals = 0;
  bool Grouped = false, Interleaved = false;
  std::vector<size_t> IntegerPlaces;

  // Returns To when Part is missing, so a missing part compares as lying past every searched
  // token.
  size_t Find(TSheetFormatPart Part, size_t From, size_t To) const {
    for (size_t i = From; i < To; ++i)
      if (T[i].Part == Part) return i;
    return To;
  }

  TFloatRec Rounded(double Value) const {
    TFloatRec rec = FloatToDecimal(std::fabs(Value), kSheetPrecision);
    RoundToDecimals(rec, Decimals);
    return rec;
  }

  // The mantissa with as many digits before the point as the format places; with "#" among
  // several, the exponent is a multiple of their count.
  TFloatRec Mantissa(double Value, int& Exponent10) const {
    const int places = std::max<int>(1, static_cast<int>(IntegerPlaces.size()));
    const bool engineering = places > 1 && T[IntegerPlaces.front()].Text == u"#";
    const int step = engineering ? places : 1;
    TFloatRec rec = FloatToDecimal(std::fabs(Value), kSheetPrecision);
    if (rec.IsZero()) return rec;
    // With "##0.0E+0" (places 3, step 3) and rec.Exponent 5, Exponent10 is floor(4 / 3) * 3 = 3.
    // floor also rounds negative exponents down: rec.Exponent -1 gives floor(-2 / 3) * 3 = -3.
    Exponent10 = rec.Exponent - (engineering ? 1 : places);
    if (engineering) Exponent10 = static_cast<int>(std::floor(static_cast<double>(Exponent10) / step)) * step;
    rec.Exponent -= Exponent10;
    RoundToDecimals(rec, Decimals);
    // Example: 9.96 under "0.0E+0" rounds to 10.0, which needs one more digit than the single
    // place; the exponent goes up by one instead, giving 1.0E+1.
    if (!engineering && rec.Exponent > places) {  // rounded up to one more digit
      ++Exponent10;
      --rec.Exponent;
    }
    return rec;
  }

  WideString ExponentText(const TSheetFormatToken& E, int Exponent10, size_t At) const {
    // The exponent letter keeps its written case. A "+" as its second character shows a plus for
    // exponents of 0 or more; without it only a minus is shown.
    WideString out(1, E.Text[0]);
    if (Exponent10 < 0) out += u'-';
    if (Exponent10 >= 0 && E.Text[1] == u'+') out += u'+';
    int width = 0;
    WideString after;
    // Digit tokens after the exponent set its minimum width, and literals there are written after
    // the digits: -3 under "E+00" gives "E-03".
    for (size_t i = At + 1; i < T.size(); ++i) {
      if (IsDigit(T[i]))
        ++width;
      else
        after += LiteralText(T[i]);
    }
    return out + Padded(std::abs(Exponent10), width) + after;
  }

  // The decimals up to the last one a "0" places or a non-zero digit fills.
  size_t LastShownDecimal(const std::string& Fraction) const {
    size_t last = 0, decimal = 0;
    for (size_t i = Point + 1; i < Exponent; ++i) {
      if (!IsDigit(T[i])) continue;
      if (T[i].Text == u"0" || Fraction[decimal] != '0') last = decimal + 1;
      ++decimal;
    }
    return last;
  }

  // What each integer placeholder shows; grouped in thousands, all in the first.
  std::vector<WideString> PlaceIntegerDigits(const std::string& Digits) const {
    std::vector<WideString> places = PlaceDigits(T, IntegerPlaces, Digits);
    if (places.empty() || !Grouped || Interleaved) return places;
    // The placeholders' texts are joined and regrouped, so the separators fall every three digits
    // from the right wherever the comma was written. The whole result goes into the first
    // placeholder and the others are left empty: 1234567 under "#,##0" gives "1,234,567".
    WideString all;
    for (const WideString& p : places) all += p;
    places.assign(places.size(), WideString());
    places[0] = GroupThousands(all);
    return places;
  }

  static WideString GroupThousands(const WideString& Digits) {
    // Leading blanks from "?" pads stay ungrouped in front: "  1234" becomes "  1,234", and an
    // all-blank text is returned unchanged.
    const size_t first = Digits.find_first_not_of(u' ');
    if (first == WideString::npos) return Digits;
    WideString out = Digits.substr(0, first);
    const size_t count = Digits.size() - first;
    for (size_t i = 0; i < count; ++i) {
      if (i > 0 && (count - i) % kDigitsPerGroup == 0) out += Widen(FormatSettings.ThousandSeparator);
      out += Digits[first + i];
    }
    return out;
  }

  static WideString LiteralText(const TSheetFormatToken& T) {
    switch (T.Part) {
      case sfLiteral: return T.Text;
      case sfFill: return u" ";
      case sfPercent: return u"%";
      default: return WideString();
    }
  }
};

// ---------------------------------------------------------------- fractions

// The fraction nearest to Value whose denominator is at most Limit, from its continued fraction.
void NearestFraction(double Value, long long Limit, long long& Numerator, long long& Denominator) {
  // The pairs hold the two latest convergents, seeded as 0/1 and 1/0. Example: 0.5 gives 0/1, then
  // 1/2 with a zero rest, so the loop stops there.
  long long p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  double x = Value;
  for (int step = 0; step < kMostFractionSteps; ++step) {
    const double whole = std::floor(x);
    const auto a = static_cast<long long>(whole);
    const long long q2 = a * q1 + q0;
    if (q2 > Limit) {
      // The better of the last convergent and the semiconvergent that still fits.
      const long long k = (Limit - q0) / q1;
      const long long ps = p0 + k * p1, qs = q0 + k * q1;
      auto distance = [Value](long long P, long long Q) {
        return std::fabs(Value - static_cast<double>(P) / static_cast<double>(Q));
      };
      if (distance(ps, qs) < distance(p1, q1)) p1 = ps, q1 = qs;
      break;
    }
    const long long p2 = a * p1 + p0;
    p0 = p1, q0 = q1, p1 = p2, q1 = q2;
    // A rest this small is not inverted, which also keeps 1 / 0 from being computed.
    if (x - whole < kFractionTolerance) break;
    x = 1 / (x - whole);
  }
  Numerator = p1;
  Denominator = q1;
}

// A fraction: whole digits (when the format has them), a literal, the numerator's placeholders,
// the bar, then the denominator's placeholders or a fixed denominator.
class TFractionLayout {
 public:
  // SheetNumberText only builds this layout for a section with a fraction bar, which the first
  // loop needs in order to stop. Digit tokens directly before the bar are the numerator's; earlier
  // digit tokens are whole places. With no placeholder after the bar, a literal right after it is
  // read by atoll as a fixed denominator; text without leading digits gives 0, which leaves the
  // nearest-fraction search in use.
  explicit TFractionLayout(const TTokens& Tokens) : T(Tokens) {
    while (T[Bar].Part != sfFractionBar) ++Bar;
    NumeratorStart = Bar;
    while (NumeratorStart > 0 && IsDigit(T[NumeratorStart - 1])) --NumeratorStart;
    for (size_t i = 0; i < NumeratorStart; ++i)
      if (IsDigit(T[i])) WholePlaces.push_back(i);
    DenominatorEnd = Bar + 1;
    while (DenominatorEnd < T.size() && IsDigit(T[DenominatorEnd])) ++DenominatorEnd;
    DenominatorPlaces = static_cast<int>(DenominatorEnd - Bar - 1);
    if (DenominatorPlaces == 0 && DenominatorEnd < T.size() && T[DenominatorEnd].Part == sfLiteral)
      Fixed = std::atoll(WideToAnsi(T[DenominatorEnd].Text).c_str());
    for (size_t i = NumeratorStart; i < Bar; ++i) ZeroShown = ZeroShown || T[i].Text == u"0";
  }

  WideString Text(double Value, bool Negative) const {
    // Without whole places the whole value goes into the numerator: 1.5 under "?/?" becomes 3/2.
    long long whole = WholePlaces.empty() ? 0 : static_cast<long long>(std::floor(Value));
    long long numerator = 0, denominator = 1;
    const double rest = Value - static_cast<double>(whole);
    if (Fixed > 0) {
      denominator = Fixed;
      // Example: a rest of 0.3 with a fixed denominator of 8 rounds 2.4 to a numerator of 2.
      numerator = std::llround(rest * static_cast<double>(Fixed));
    } else {
      // The denominator's placeholder count picks the limit: one placeholder allows up to 9, none
      // allows only 1.
      NearestFraction(rest, kDenominatorLimits[std::min(DenominatorPlaces, kMostDenominatorPlaces)], numerator,
                      denominator);
    }
    // Example: 2.97 under "# ?/?" gives a rest of 0.97, whose nearest fraction is 1/1, so whole
    // becomes 3 and the numerator 0.
    if (!WholePlaces.empty() && numerator == denominator) {
      ++whole;
      numerator = 0;
    }
    // A whole number blanks its fraction, unless a "0" places the numerator.
    const bool blank = !WholePlaces.empty() && numerator == 0 && !ZeroShown;
    const std::vector<WideString> wholeShown =
        PlaceDigits(T, WholePlaces, whole == 0 && !blank ? std::string() : std::to_string(whole));
    // The minus goes before everything, even a literal that leads the format.
    WideString out = Negative ? u"-" : u"";
    size_t place = 0;
    for (size_t i = 0; i < NumeratorStart; ++i) out += IsDigit(T[i]) ? wholeShown[place++] : LiteralOf(T[i]);
    const WideString fraction = FractionPart(numerator, denominator);
    // A blanked fraction keeps its width in spaces.
    out += blank ? WideString(fraction.size(), u' ') : fraction;
    // With a fixed denominator, FractionPart has already written the literal that holds it, so it
    // is skipped here.
    for (size_t i = Fixed > 0 ? DenominatorEnd + 1 : DenominatorEnd; i < T.size(); ++i) out += LiteralOf(T[i]);
    return out;
  }

 private:
  const TTokens& T;
  size_t Bar = 0, NumeratorStart = 0, DenominatorEnd = 0;
  std::vector<size_t> WholePlaces;
  int DenominatorPlaces = 0;
  long long Fixed = 0;
  bool ZeroShown = false;

  static WideString LiteralOf(const TSheetFormatToken& T) { return T.Part == sfLiteral ? T.Text : WideString(); }

  // The numerator right-aligned in its places, the denominator left-aligned in its.
  WideString FractionPart(long long Numerator, long long Denominator) const {
    const WideString numerator = Widen(std::to_string(Numerator));
    const WideString denominator = Fixed > 0 ? T[DenominatorEnd].Text : Widen(std::to_string(Denominator));
    WideString out;
    for (size_t k = numerator.size(); k < Bar - NumeratorStart; ++k)
      out += Pad(T[NumeratorStart + k - numerator.size()].Text);
    out += numerator + u"/" + denominator;
    for (int k = static_cast<int>(denominator.size()); k < DenominatorPlaces; ++k) out += Pad(T[Bar + 1 + k].Text);
    return out;
  }
};

// ---------------------------------------------------------------- dates and times

int SecondFractionDigits(const TTokens& T) {
  // The most second-fraction digits any token asks for, capped at 3 because times are kept to the
  // millisecond.
  int digits = 0;
  for (const TSheetFormatToken& t : T)
    if (t.Part == sfSecondFraction) digits = std::max(digits, std::min(t.Count, 3));
  return digits;
}

WideString Name(const AnsiString& Text) { return Widen(Text); }

// A serial taken apart into the date and time parts a section shows. Elapsed times round to the
// last unit shown; times of day are cut there, after the float's noise below a millisecond is
// rounded away.
class TSheetTime {
 public:
  TSheetTime(const TSheetFormatSection& Section, double Serial)
      : Digits(SecondFractionDigits(Section.Tokens)), TwelveHours(Section.Has(sfAmPm)) {
    // PerSecond becomes 10 to the power Digits: 1, 10, 100 or 1000 ticks a second.
    for (int d = 0; d < Digits; ++d) PerSecond *= 10;
    const long long perDay = PerSecond * SecsPerHour * HoursPerDay;
    if (Section.HasElapsed()) {
      Ticks = std::llround(Serial * static_cast<double>(perDay));
    } else {
      // Times of day are rounded to milliseconds first and then cut to ticks. Example: 10:00:00.7
      // with no fraction shown gives 10:00:00, while an elapsed [s] rounds the same serial to
      // 36001.
      const long long milliseconds = std::llround(Serial * MSecsPerDay);
      const long long perTick = MSecsPerSec / PerSecond;
      // Subtracting perTick - 1 first makes the division round negative milliseconds down, not
      // toward zero.
      Ticks = (milliseconds >= 0 ? milliseconds : milliseconds - perTick + 1) / perTick;
    }
    // Floor division keeps InDay within [0, perDay): Ticks -1 with 86400 ticks a day gives day -1
    // and InDay 86399.
    const long long day = Ticks >= 0 ? Ticks / perDay : -((-Ticks + perDay - 1) / perDay);
    InDay = Ticks - day * perDay;
    // Dates in January and February 1900 count a 29 February that never was.
    const auto serialDay = static_cast<double>(day);
    const double date = serialDay >= 1 && serialDay < xl::LeapDaySerial ? serialDay + 1 : serialDay;
    DecodeDate(date, Year, Month, Day);
    // Weekday indexes the day-name arrays in DayText.
    Weekday = DayOfWeek(date) - 1;
  }

  WideString PartText(const TSheetFormatToken& T) const {
    // Hours come from InDay and so stay below 24; only the elapsed parts count past a day.
    const long long second = InDay / PerSecond;
    const int hour = static_cast<int>(second / SecsPerHour);
    switch (T.Part) {
      case sfYear: return T.Count == 2 ? Padded(Year % kYearsPerCentury, 2) : Padded(Year, 4);
      case sfMonth: return MonthText(T.Count);
      case sfDay: return DayText(T.Count);
      case sfHour: {
        // On a 12-hour clock, hours 0 and 12 both show 12, and 13 shows 1.
        const int onClock = hour % kHoursPerHalfDay == 0 ? kHoursPerHalfDay : hour % kHoursPerHalfDay;
        return Padded(TwelveHours ? onClock : hour, T.Count);
      }
      case sfMinute: return Padded(second / SecsPerMin % MinsPerHour, T.Count);
      case sfSecond: return Padded(second % SecsPerMin, T.Count);
      // Elapsed parts divide the full tick count and never wrap at a day.
      case sfElapsedHours: return Padded(Ticks / PerSecond / SecsPerHour, T.Count);
      case sfElapsedMinutes: return Padded(Ticks / PerSecond / SecsPerMin, T.Count);
      case sfElapsedSeconds: return Padded(Ticks / PerSecond, T.Count);
      case sfSecondFraction: return FractionText(T.Count);
      case sfAmPm: {
        // "AM/PM" or "A/P", each half in the case written.
        const size_t half = T.Text.size() / 2;
        // "AM/PM" (5 characters, half 2) gives "AM" or "PM"; "A/P" (half 1) gives "A" or "P".
        return hour >= kHoursPerHalfDay ? T.Text.substr(half + 1) : T.Text.substr(0, half);
      }
      case sfLiteral:
      case sfDigit: return T.Text;
      case sfFill: return u" ";
      // In a date section the point always shows ".", not the locale separator.
      case sfPoint: return u".";
      case sfComma: return u",";
      case sfPercent: return u"%";
      case sfFractionBar: return u"/";
      default: return WideString();
    }
  }

 private:
  int Digits;
  bool TwelveHours;
  long long PerSecond = 1;
  long long Ticks = 0;
  long long InDay = 0;
  int Year = 0, Month = 0, Day = 0, Weekday = 0;

  WideString MonthText(int Count) const {
    // A count of 1 or 2 gives the month number. A count of 3 gives the short name, and more gives
    // the long name. A count of 5 shows only the long name's first letter.
    if (Count <= 2) return Padded(Month, Count);
    const WideString name =
        Name((Count == 3 ? FormatSettings.ShortMonthNames : FormatSettings.LongMonthNames)[Month - 1]);
    return Count == 5 ? name.substr(0, 1) : name;
  }

  WideString DayText(int Count) const {
    if (Count <= 2) return Padded(Day, Count);
    return Name((Count == 3 ? FormatSettings.ShortDayNames : FormatSettings.LongDayNames)[Weekday]);
  }

  WideString FractionText(int Count) const {
    long long shown = InDay % PerSecond;
    // Digits is the widest count in the section, so narrower tokens drop digits from the right: a
    // tick fraction of 729 under a one-digit token shows 7.
    for (int d = Digits; d > std::min(Count, Digits); --d) shown /= 10;
    return Widen(FormatSettings.DecimalSeparator) + Padded(shown, std::min(Count, Digits));
  }
};

}  // namespace

// Signed and negative gives a leading minus; the layouts and General text always work on the
// magnitude.
WideString SheetNumberText(const TSheetFormatSection& Section, double Value, bool Signed) {
  const bool negative = Signed && Value < 0;
  const double magnitude = std::fabs(Value);
  if (Section.Has(sfGeneral)) {
    WideString out = negative ? u"-" : u"";
    for (const TSheetFormatToken& t : Section.Tokens)
      out += t.Part == sfGeneral ? Widen(FloatToStr(magnitude)) : t.Part == sfLiteral ? t.Text : WideString();
    return out;
  }
  if (Section.Has(sfFractionBar)) return TFractionLayout(Section.Tokens).Text(magnitude, negative);
  TNumberLayout layout(Section.Tokens);
  return (negative ? u"-" : u"") + layout.Text(magnitude);
}

WideString SheetDateText(const TSheetFormatSection& Section, double Serial, bool Signed) {
  // A negative elapsed time is shown as its positive value with one minus in front; the recursive
  // call passes false so no second minus is added. Negative times of day go straight to
  // TSheetTime.
  if (Serial < 0 && Section.HasElapsed()) return (Signed ? u"-" : u"") + SheetDateText(Section, -Serial, false);
  const TSheetTime time(Section, Serial);
  WideString out;
  // Each token writes what PartText returns, so a kind without a case there adds nothing.
  for (const TSheetFormatToken& t : Section.Tokens) out += time.PartText(t);
  return out;
}
