#include "grid/model/ValueConversion.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/NumberFormat.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/VariantChangeType.h"

namespace {

// The most digits the grouped form of a number shows before it turns to the exponent form.
constexpr int kGroupedFormPrecision = 18;

constexpr double kThousand = 1000;

bool EndsWithPercent(const WideString& Format) { return !Format.empty() && Format.back() == u'%'; }

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

// Whether every thousands separator stands before a group of exactly three digits ("1,234,567",
// not "1,2345"), and there is one.
bool ThousandsGroupedByThree(const WideString& Text) {
  const char16_t separator = static_cast<unsigned char>(FormatSettings.ThousandSeparator);
  constexpr size_t kGroup = 3;
  bool found = false;
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != separator) continue;
    found = true;
    const size_t groupEnd = std::min(Text.find_first_not_of(u"0123456789", i + 1), Text.size());
    if (groupEnd - (i + 1) != kGroup) return false;
  }
  return found;
}

// Without a digit a text reads as a truth value only as "True" or "False" in any case, blanks
// around; the length and the first letter tell most other words apart without that reading.
bool MayBeTruthWord(const WideString& Text) {
  const auto isBlank = [](char16_t C) { return C <= u' '; };
  const auto first = std::find_if_not(Text.begin(), Text.end(), isBlank);
  const auto last = std::find_if_not(Text.rbegin(), Text.rend(), isBlank).base();
  const auto length = first < last ? last - first : 0;
  constexpr int kTrueLength = 4;
  constexpr int kFalseLength = 5;
  return (length == kTrueLength && (*first == u't' || *first == u'T')) ||
         (length == kFalseLength && (*first == u'f' || *first == u'F'));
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
  static TWidenedText widened[2][7];
  for (int kind = 0; kind < 2; ++kind) {
    const AnsiString* names = kind == 0 ? FormatSettings.LongDayNames : FormatSettings.ShortDayNames;
    for (int day = 0; day < 7; ++day) {
      const WideString& name = widened[kind][day].Of(names[day]);
      const size_t at = name.empty() ? WideString::npos : Text.find(name);
      if (at == WideString::npos) continue;
      WideString rest = Text;
      rest.erase(at, name.size());
      const size_t comma = rest.find(u',');
      if (comma != WideString::npos) rest.erase(comma, 1);
      if (TryVariantChangeType(Date, Variant(rest), varDate)) return true;
    }
  }
  return false;
}

// A plain decimal ("-12", "1234.56") reads alike leniently and strictly, and having neither a
// letter nor a separator of dates or times it is no date and no truth value: every reading of
// the text would end in this double, so it is read once. False leaves the text to those readings.
template <class Char>
bool ReadPlainDecimal(std::basic_string_view<Char> Text, double& Value) {
  const char decimal = FormatSettings.DecimalSeparator;
  if (static_cast<unsigned char>(decimal) >= 0x80 || IsDigit(decimal) || decimal == '-' ||
      decimal == FormatSettings.DateSeparator || decimal == FormatSettings.TimeSeparator) {
    return false;
  }
  // A short one, the usual number of a file, is read at once: the reading checks its shape.
  if constexpr (std::is_same_v<Char, char>) {
    if (decimal == '.' && ReadShortDecimal(Text, Value)) return true;
  }
  const auto digitsFrom = [&Text](size_t At) {
    while (At < Text.size() && IsDigit(Text[At])) ++At;
    return At;
  };
  const size_t firstDigit = !Text.empty() && Text[0] == '-' ? 1 : 0;
  size_t i = digitsFrom(firstDigit);
  if (i == firstDigit) return false;
  const size_t point = i;
  if (point < Text.size() && Text[point] == static_cast<Char>(decimal)) {
    i = digitsFrom(point + 1);
    if (i == point + 1) return false;
  }
  if (i != Text.size()) return false;
  // Already in the plain form the reader takes, 8-bit text is read where it stands.
  if constexpr (std::is_same_v<Char, char>) {
    if (decimal == '.') return PlainTextToDouble(Text, Value);
  }
  std::string plain(Text.size(), '.');
  for (size_t at = 0; at < Text.size(); ++at) {
    if (at != point) plain[at] = static_cast<char>(Text[at]);
  }
  return PlainTextToDouble(plain, Value);
}

// Thousands separators right after a section's last digit placeholder divide the value by a
// thousand each, as in a sheet ("0.0,," shows millions, "#,##0," thousands); the class library
// would only group with them. The format without them, and the divisions of the section that
// shows Value.
WideString WithoutScalingCommas(const WideString& Format, double Value, int& Scaling) {
  std::vector<WideString> sections(1);
  for (size_t i = 0; i < Format.size(); ++i) {
    const char16_t c = Format[i];
    if (c == u'"' || c == u'\'') {
      const size_t close = std::min(Format.find(c, i + 1), Format.size() - 1);
      sections.back() += Format.substr(i, close - i + 1);
      i = close;
    } else if (c == u';') {
      sections.emplace_back();
    } else {
      sections.back() += c;
    }
  }
  const size_t shown = Value < 0 && sections.size() > 1 ? 1 : Value == 0 && sections.size() > 2 ? 2 : 0;
  WideString result;
  for (size_t k = 0; k < sections.size(); ++k) {
    WideString& section = sections[k];
    size_t lastDigit = WideString::npos;
    for (size_t i = 0; i < section.size(); ++i) {
      if (section[i] == u'"' || section[i] == u'\'')
        i = std::min(section.find(section[i], i + 1), section.size() - 1);
      else if (section[i] == u'0' || section[i] == u'#')
        lastDigit = i;
    }
    size_t commas = 0;
    while (lastDigit != WideString::npos && lastDigit + 1 + commas < section.size() &&
           section[lastDigit + 1 + commas] == u',')
      ++commas;
    if (commas > 0) section.erase(lastDigit + 1, commas);
    if (k == shown) Scaling = static_cast<int>(commas);
    result += (k > 0 ? u";" : u"") + section;
  }
  return result;
}

bool PassesStrictDate(const WideString& Text) {
  TDateTime ignored;
  const AnsiString ansi = WideToAnsi(Text);
  if (TryStrToDateTime(ansi, ignored)) return true;
  AnsiString dashless = ansi;
  for (char& c : dashless)
    if (c == '-') c = FormatSettings.DateSeparator;
  return TryStrToDate(dashless, ignored);
}

}  // namespace

WideString FormatFloatWithPercent(const WideString& Format, double Value) {
  if (EndsWithPercent(Format)) Value *= 100;
  if (Format.find(u',') == WideString::npos) return AnsiToWide(FormatFloat(WideToAnsi(Format), Value));
  int scaling = 0;
  const WideString unscaled = WithoutScalingCommas(Format, Value, scaling);
  for (int i = 0; i < scaling; ++i) Value /= kThousand;
  return AnsiToWide(FormatFloat(WideToAnsi(unscaled), Value));
}

WideString FormatCurrWithPercent(const WideString& Format, Currency Value) {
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
  if (ApostropheAllowed && Text[0] == u'\'') {
    Value = Variant(Text.substr(1));
    return;
  }
  // Amounts, numbers, dates and times all need a digit; other text can only be a truth value. Names
  // are most such texts, and this first look keeps them from every other reading.
  if (std::none_of(Text.begin(), Text.end(), IsDigit)) {
    Value = Variant(Text);
    Variant flag;
    if (Text.find(u'\n') == WideString::npos && MayBeTruthWord(Text) && TryVariantChangeType(flag, Value, varBoolean)) {
      Value = flag;
    }
    return;
  }
  static TWidenedText widenedCurrency;
  const WideString& currencySymbol = widenedCurrency.Of(FormatSettings.CurrencyString);
  const bool asAmount =
      PreferredType == varCurrency || (!currencySymbol.empty() && Text.find(currencySymbol) != WideString::npos);
  if (double plain; !asAmount && ReadPlainDecimal(std::u16string_view(Text), plain)) {
    Value = Variant(plain);
    return;
  }
  // The value is the text until a reading below replaces it, after the text was read.
  Value = Variant(Text);
  if (Text.find(u'\n') != WideString::npos) return;
  const Variant& asText = Value;
  if (asAmount) {
    Variant money;
    if (TryVariantChangeType(money, asText, varCurrency)) {
      Value = money;
      return;
    }
  }
  Variant number, date;
  const bool isNumber = TryVariantChangeType(number, asText, varDouble);
  bool isDate = TryVariantChangeType(date, asText, varDate);
  bool withWeekday = false;
  if (!isDate) isDate = withWeekday = DateWithWeekday(Text, date);
  double strict;
  const bool strictFloat = TryStrToFloat(Text, strict);
  if (isNumber && !isDate) {
    if (strictFloat || ThousandsGroupedByThree(Text)) Value = number;
  } else if (isDate && !isNumber) {
    if (withWeekday || PassesStrictDate(Text)) Value = date;
  } else if (isNumber && isDate) {
    if (strictFloat || AnsiToWide(FloatToStrF(number.AsDouble(), ffNumber, kGroupedFormPrecision, 0)) == Text)
      Value = number;
    else if (FormatSettings.ThousandSeparator == FormatSettings.DateSeparator)
      Value = date;
  } else {
    Variant flag;
    if (TryVariantChangeType(flag, asText, varBoolean)) Value = flag;
  }
}

bool ReadPlainDecimalEntry(std::string_view Text, double& Value) {
  double plain;
  if (!ReadPlainDecimal(Text, plain)) return false;
  // The widened currency symbol is found in the widened ASCII text exactly where its bytes are
  // found in the bytes. Looked for last, as few texts are plain decimals holding it.
  const AnsiString& currencySymbol = FormatSettings.CurrencyString;
  if (!currencySymbol.empty() && Text.find(currencySymbol) != std::string_view::npos) return false;
  Value = plain;
  return true;
}
