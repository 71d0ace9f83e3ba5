/*
 * Converts between cell text and typed values. Numbers and amounts are formatted with a trailing
 * percent sign taken into account, and typed text is read back as a truth value, currency amount,
 * number or date. Extra checks reject text that the platform's loose conversion accepts but
 * stricter parsers refuse. Locale strings used for matching are kept in wide form in static
 * caches. TextToVariant decides in a fixed order: empty, apostrophe-quoted, multi-line, digitless,
 * currency, then number against date.
 */
#include "grid/core/ValueConversion.h"

#include <algorithm>

#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/VariantChangeType.h"

namespace {

bool EndsWithPercent(const WideString& Format) { return !Format.empty() && Format.back() == u'%'; }

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

// True only when the text holds at least one thousands separator and every one is followed by
// three digits; with ',' as separator, '1,234' passes, while '1,23' and '1234' fail.
bool ThousandsGroupedByThree(const WideString& Text) {
  const char16_t Separator = static_cast<unsigned char>(FormatSettings.ThousandSeparator);
  bool Found = false;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != Separator) continue;
    Found = true;
    if (i + 3 >= Text.size() || !IsDigit(Text[i + 1]) || !IsDigit(Text[i + 2]) || !IsDigit(Text[i + 3])) return false;
  }
  return Found;
}

// A locale text in wide form, converted again only when the locale's text changed.
struct TWidenedText {
  AnsiString Source;
  WideString Wide;
  const WideString& Of(const AnsiString& Text) {
    if (Text != Source) {
      Source = Text;
      Wide = AnsiToWide(Text);
    }
    return Wide;
  }
};

// The date with a weekday name taken out, trying the long names and then the short ones.
bool DateWithWeekday(const WideString& Text, Variant& Date) {
  // One cache per long and short day name, widened again only when the locale's name text differs
  // from the last one seen.
  static TWidenedText Widened[2][7];
  for (int Kind = 0; Kind < 2; ++Kind) {
    const AnsiString* Names = Kind == 0 ? FormatSettings.LongDayNames : FormatSettings.ShortDayNames;
    for (int Day = 0; Day < 7; ++Day) {
      const WideString& Name = Widened[Kind][Day].Of(Names[Day]);
      // An empty name would match at position 0 of any text, so it is skipped.
      const size_t At = Name.empty() ? WideString::npos : Text.find(Name);
      if (At == WideString::npos) continue;
      WideString Rest = Text;
      Rest.erase(At, Name.size());
      const size_t Comma = Rest.find(u',');
      if (Comma != WideString::npos) Rest.erase(Comma, 1);
      if (TryVariantChangeType(Date, Variant(Rest), varDate)) return true;
    }
  }
  return false;
}

// First a strict date-time parse; failing that, dashes are read as the locale's date separator and
// the text is tried as a date alone.
bool PassesStrictDate(const WideString& Text) {
  TDateTime Ignored;
  const AnsiString Ansi = WideToAnsi(Text);
  if (TryStrToDateTime(Ansi, Ignored)) return true;
  AnsiString Dashless = Ansi;
  for (char& C : Dashless)
    if (C == '-') C = FormatSettings.DateSeparator;
  return TryStrToDate(Dashless, Ignored);
}

}  // namespace

WideString FormatFloatWithPercent(const WideString& Format, double Value) {
  // A format ending in '%' shows a fraction as a percentage, so 0.25 is formatted as 25.
  if (EndsWithPercent(Format)) Value *= 100;
  return AnsiToWide(FormatFloat(WideToAnsi(Format), Value));
}

WideString FormatCurrWithPercent(const WideString& Format, Currency Value) {
  // Currency holds a scaled integer; an overflow when it is multiplied by 100 raises an invalid
  // operation instead of wrapping.
  if (EndsWithPercent(Format) && __builtin_mul_overflow(Value.Scaled, 100, &Value.Scaled))
    throw EInvalidOp("Invalid floating point operation");
  return AnsiToWide(FormatCurr(WideToAnsi(Format), Value));
}

bool TryVariantChangeType(Variant& Result, const Variant& Source, int VarType) {
  return VariantChangeTypeEx(Result, Source, static_cast<uint16_t>(VarType));
}

void TextToVariant(Variant& Value, const WideString& Text, int PreferredType, bool ApostropheAllowed) {
  if (Text.empty()) {
    Value = Unassigned;
    return;
  }
  // A leading apostrophe keeps the rest as text, so '123 stays the text 123.
  if (ApostropheAllowed && Text[0] == u'\'') {
    Value = Variant(Text.substr(1));
    return;
  }
  const Variant AsText(Text);
  Value = AsText;
  // Text with a line break always stays text.
  if (Text.find(u'\n') != WideString::npos) return;
  // Amounts, numbers, dates and times all need a digit; other text can only be a truth value.
  if (std::none_of(Text.begin(), Text.end(), IsDigit)) {
    Variant Flag;
    if (TryVariantChangeType(Flag, AsText, varBoolean)) Value = Flag;
    return;
  }
  static TWidenedText WidenedCurrency;
  const WideString& CurrencySymbol = WidenedCurrency.Of(FormatSettings.CurrencyString);
  // Currency is tried first when it is the preferred type or the locale's currency symbol appears.
  if (PreferredType == varCurrency || (!CurrencySymbol.empty() && Text.find(CurrencySymbol) != WideString::npos)) {
    Variant Money;
    if (TryVariantChangeType(Money, AsText, varCurrency)) {
      Value = Money;
      return;
    }
  }
  Variant Number, Date;
  const bool IsNumber = TryVariantChangeType(Number, AsText, varDouble);
  bool IsDate = TryVariantChangeType(Date, AsText, varDate);
  bool WithWeekday = false;
  if (!IsDate) IsDate = WithWeekday = DateWithWeekday(Text, Date);
  double Strict;
  const bool StrictFloat = TryStrToFloat(Text, Strict);
  // A number alone is taken only when the strict float parse agrees or every thousands separator
  // groups three digits; otherwise the value stays text.
  if (IsNumber && !IsDate) {
    if (StrictFloat || ThousandsGroupedByThree(Text)) Value = Number;
  } else if (IsDate && !IsNumber) {
    if (WithWeekday || PassesStrictDate(Text)) Value = Date;
  } else if (IsNumber && IsDate) {
    // When both parse, the number wins if strict parsing accepts it or it reformats to exactly the
    // same text with grouping and no decimals. Otherwise the date wins only when the thousands and
    // date separators are the same character, and the text stays text in every other case.
    if (StrictFloat || AnsiToWide(FloatToStrF(Number.AsDouble(), ffNumber, 18, 0)) == Text)
      Value = Number;
    else if (FormatSettings.ThousandSeparator == FormatSettings.DateSeparator)
      Value = Date;
  } else {
    // Digits are present but neither a number nor a date was read, so a truth value may still
    // match.
    Variant Flag;
    if (TryVariantChangeType(Flag, AsText, varBoolean)) Value = Flag;
  }
}
