#include "grid/formula/functions/ConversionFunctions.h"

#include <algorithm>
#include <limits>

#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/RoundingFunctions.h"
#include "grid/formula/functions/TextFunctions.h"
#include "grid/model/DateTimeFormat.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextEncoding.h"

namespace {

// The number formatter takes no pattern longer than this.
constexpr int64_t kMaxFormatLength = 224;

// Rounds the way ROUND does: halves away from zero, negative decimals left of the point.
Variant Rounded(const Variant& Number, const Variant& Decimals) {
  Variant number = Number;
  Variant decimals = Decimals;
  Variant result;
  FunctionRound(number, decimals, result);
  return result;
}

// Element Index of the list when it is there, else the default.
Variant OptionalArgument(const Variant& Arguments, int Index, const Variant& Default) {
  return VarArrayHighBound(Arguments) >= Index ? Arguments.GetElement(Index) : Default;
}

// The grouped amount format with Decimals zeros after the point; with NegativeSection the
// same again, in parentheses, for negative values. Prefix stands before the digits.
AnsiString AmountFormat(const AnsiString& Prefix, int64_t Decimals, bool NegativeSection) {
  const AnsiString whole = Prefix + "#,##0";
  const int64_t fraction = Decimals > 0 ? Decimals + 1 : 0;
  const int64_t length = NegativeSection ? 2 * (static_cast<int64_t>(whole.size()) + fraction) + 3
                                         : static_cast<int64_t>(whole.size()) + fraction;
  if (length > kMaxFormatLength) throw EConvertError("Format string too long");
  const AnsiString section = Decimals > 0 ? whole + "." + AnsiString(static_cast<size_t>(Decimals), '0') : whole;
  return NegativeSection ? section + ";(" + section + ")" : section;
}

// DOLLAR and YEN: the number rounded to the decimals and shown with the amount format.
void FormatAmount(const Variant& Arguments, const Variant& DefaultDecimals, const AnsiString& Prefix,
                  bool NegativeSection, Variant& Result) {
  Result = Unassigned;
  Variant number, decimals;
  if (!NumericArgument(Arguments.GetElement(1), number)) {
    Result = number;
    return;
  }
  if (VarArrayHighBound(Arguments) < 2) {
    decimals = DefaultDecimals;
  } else if (!NumericArgument(Arguments.GetElement(2), decimals)) {
    Result = decimals;
    return;
  }
  const AnsiString format = AmountFormat(Prefix, TruncatedCount(decimals.AsDouble()), NegativeSection);
  Result = Variant(FormatFloat(format, Rounded(number, decimals).AsDouble()));
}

// The format as the user wrote it uses the locale's decimal separator; the number formatter
// reads a point.
WideString FormatWithDecimalPoint(WideString Format) {
  const WideChar separator = WideDecimalSeparator();
  if (separator != u'.') std::replace(Format.begin(), Format.end(), separator, u'.');
  return Format;
}

}  // namespace

bool BooleanArgument(const Variant& Argument, Variant& Value) {
  Variant value;
  DerefArgument(Argument, value);
  if (VarIsError(value)) {
    Value = value;
    return false;
  }
  if (!TryVariantChangeType(Value, value, varBoolean)) {
    Value = ErrorValue(kErrorValue);
    return false;
  }
  return true;
}

void FunctionDollar(Variant& Arguments, Variant& Result) { FormatAmount(Arguments, Variant(2), "$", true, Result); }

void FunctionYen(Variant& Arguments, Variant& Result) {
  FormatAmount(Arguments, Variant(0), "", false, Result);
  if (VarIsStr(Result)) Result = Variant(WideToAnsi(u"\u00A5") + VarToStr(Result));
}

void FunctionFixed(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  Variant number, decimals, noGrouping(false);
  if (!NumericArgument(Arguments.GetElement(1), number)) {
    Result = number;
    return;
  }
  if (!NumericArgument(OptionalArgument(Arguments, 2, Variant(2)), decimals)) {
    Result = decimals;
    return;
  }
  if (!BooleanArgument(OptionalArgument(Arguments, 3, Variant(false)), noGrouping)) {
    Result = noGrouping;
    return;
  }
  const double rounded = Rounded(number, decimals).AsDouble();
  // Decimals left of the point have done their work in the rounding.
  const int digits = std::max(decimals.AsInteger(), 0);
  Result = Variant(
      FloatToStrF(rounded, noGrouping.AsBoolean() ? ffFixed : ffNumber, std::numeric_limits<double>::digits10, digits));
}

void FunctionText(Variant& Value, Variant& Format, Variant& Result) {
  Result = Unassigned;
  Variant value, format;
  if (!TextArgument(Value, value)) {
    Result = value;
    return;
  }
  if (!TextArgument(Format, format)) {
    Result = format;
    return;
  }
  const WideString valueText = VarToWideStr(value);
  const WideString formatText = VarToWideStr(format);
  // "@" stands for the value's own text.
  if (formatText == u"@") {
    Result = Variant(WideToAnsi(valueText));
    return;
  }
  Variant typed;
  TextToVariant(typed, valueText, varEmpty, false);
  switch (VarType(typed)) {
    case varEmpty: Result = Variant(AnsiString()); break;
    case varOleStr:
    case varString:
    case varBoolean:
      // Text that reads as no number, and the words TRUE and FALSE, come back as given.
      Result = Variant(WideToAnsi(valueText));
      break;
    case varCurrency: Result = Variant(WideToAnsi(FormatCurrWithPercent(formatText, typed.AsCurrency()))); break;
    default:
      // A number under date and time codes shows as the date and time it stands for, and a date
      // under a number format as its serial number, as in a cell.
      Result = Variant(WideToAnsi(IsDateTimeFormat(formatText)
                                      ? FormatDateTimeWithElapsed(formatText, typed.AsDouble())
                                      : FormatFloatWithPercent(FormatWithDecimalPoint(formatText), typed.AsDouble())));
      break;
  }
}

void FunctionValue(Variant& Value, Variant& Result) {
  Result = Unassigned;
  Variant value;
  DerefArgument(Value, value);
  if (VarIsError(value)) {
    Result = value;
    return;
  }
  if (VarIsStr(value)) TextToVariant(value, VarToWideStr(value), varEmpty, false);
  // Text that stays text, and every boolean (typed or read from text), is no number.
  if (VarIsStr(value) || VarType(value) == varBoolean) {
    Result = ErrorValue(kErrorValue);
    return;
  }
  Result = Variant(value.AsDouble());
}
