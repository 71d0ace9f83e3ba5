#include "platform/system/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/system/FloatDecimal.h"
#include "platform/system/FormatSettings.h"

namespace {

constexpr int kDoubleDigits = 15;
constexpr int kMaxPrecision = 18;
constexpr int kMaxDigitsOfDouble = 17;
constexpr double kFirstOfSixteenDigits = 1e15;
constexpr double kSmallestWithoutExponent = 1e-4;

std::optional<AnsiString> SpecialText(double Value) {
  if (std::isnan(Value)) return AnsiString("NAN");
  if (std::isinf(Value)) return AnsiString(Value < 0 ? "-INF" : "INF");
  return std::nullopt;
}

// A decimal of at most six places: the number is Digits / 10^Places.
struct TFewPlaces {
  uint64_t Digits;
  int Places;
};

// The shortest fixed form of a number from 0.0001 to below a billion that a decimal of at most six
// places reads back as, without the library's general search. Below a billion, decimals of six
// places lie too far apart for two to read back as the same number, and the one that does is the
// whole number of millionths nearest the number. A decimal of fewer places that reads back is that
// one without its trailing zeros, so taking them off gives the shortest form. At most nine whole
// digits and six places: fifteen digits.
std::optional<TFewPlaces> FewPlaces(double Value) {
  constexpr double kFirstOfTenDigits = 1e9;
  constexpr int kMostPlaces = 6;
  constexpr double kMillion = 1e6;
  const double size = std::fabs(Value);
  if (!(size >= kSmallestWithoutExponent && size < kFirstOfTenDigits)) return std::nullopt;
  const double millionths = size * kMillion;
  auto digits = static_cast<uint64_t>(millionths);
  if (millionths - static_cast<double>(digits) >= 0.5) ++digits;
  if (static_cast<double>(digits) / kMillion != size) return std::nullopt;
  int places = kMostPlaces;
  for (; places > 0 && digits % 10 == 0; --places) digits /= 10;
  return TFewPlaces{digits, places};
}

uint64_t WholePart(const TFewPlaces& Number) {
  uint64_t whole = Number.Digits;
  for (int i = 0; i < Number.Places; ++i) whole /= 10;
  return whole;
}

std::optional<AnsiString> FewPlacesText(double Value) {
  const std::optional<TFewPlaces> number = FewPlaces(Value);
  if (!number) return std::nullopt;
  // A sign, nine whole digits, the separator and six places, the places written from the last.
  constexpr size_t kLongestText = 17;
  char text[kLongestText];
  char* end = text;
  if (Value < 0) *end++ = '-';
  end = std::to_chars(end, std::end(text), WholePart(*number)).ptr;
  const int places = number->Places;
  if (places == 0) return AnsiString(text, end);
  *end++ = FormatSettings.DecimalSeparator;
  uint64_t digits = number->Digits;
  for (int i = places; i > 0; --i, digits /= 10) end[i - 1] = static_cast<char>('0' + digits % 10);
  return AnsiString(text, end + places);
}

// The number of digits of Whole.
int DigitCount(uint64_t Whole) {
  int digits = 1;
  for (; Whole >= 10; Whole /= 10) ++digits;
  return digits;
}

// The general form of a number that shows without an exponent (from 0.0001 to below fifteen whole
// digits) when the shortest digits that read back as it are at most fifteen: then they are its
// digits rounded to fifteen places, so the C++ library's shortest form is the whole text.
std::optional<AnsiString> ShortFixedText(double Value) {
  const double size = std::fabs(Value);
  if (!(size >= kSmallestWithoutExponent && size < kFirstOfSixteenDigits)) return std::nullopt;
  if (std::optional<AnsiString> text = FewPlacesText(Value)) return text;
  char buffer[64];
  const auto [end, error] = std::to_chars(std::begin(buffer), std::end(buffer), Value, std::chars_format::fixed);
  if (error != std::errc()) return std::nullopt;
  AnsiString text(buffer, end);
  const size_t firstSignificant = text.find_first_not_of("-0.");
  const auto significant = std::count_if(text.begin() + static_cast<std::ptrdiff_t>(firstSignificant), text.end(),
                                         [](char C) { return C != '.'; });
  if (significant > kDoubleDigits) return std::nullopt;
  if (const size_t point = text.find('.'); point != AnsiString::npos) text[point] = FormatSettings.DecimalSeparator;
  return text;
}

// Base digits for a requested precision: 15 unless more are asked for.
TFloatRec DoubleDecimal(double Value, int Precision) {
  return FloatToDecimal(Value, std::clamp(Precision, kDoubleDigits, kMaxDigitsOfDouble));
}

std::string GroupThousands(const std::string& Digits) {
  const char separator = FormatSettings.ThousandSeparator;
  std::string out;
  const int count = static_cast<int>(Digits.size());
  for (int i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) out.push_back(separator);
    out.push_back(Digits[i]);
  }
  return out;
}

std::string ExponentText(int Exponent, bool AlwaysSign, int MinDigits) {
  std::string number = std::to_string(std::abs(Exponent));
  if (static_cast<int>(number.size()) < MinDigits) number.insert(0, MinDigits - number.size(), '0');
  if (Exponent < 0) return "-" + number;
  return AlwaysSign ? "+" + number : number;
}

// ---- the pattern language -------------------------------------------------------------------

std::vector<AnsiString> SplitSections(const AnsiString& Format) {
  std::vector<AnsiString> sections(1);
  char quote = 0;
  for (char c : Format) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';' && sections.size() < 3) {
      sections.emplace_back();
      continue;
    }
    sections.back().push_back(c);
  }
  return sections;
}

bool IsExponentAt(const AnsiString& S, size_t i) {
  return (S[i] == 'E' || S[i] == 'e') && i + 1 < S.size() && (S[i + 1] == '+' || S[i + 1] == '-');
}

struct TSectionLayout {
  int IntPlaceholders = 0;
  int MinIntDigits = 0;
  int DecPlaceholders = 0;
  int MinDecimals = 0;
  bool Thousands = false;
  bool Scientific = false;
  bool ExponentPlus = false;
  int ExponentDigits = 0;
};

TSectionLayout ScanSection(const AnsiString& S) {
  TSectionLayout l;
  bool afterPoint = false;
  int firstIntZero = -1;
  char quote = 0;
  for (size_t i = 0; i < S.size(); ++i) {
    const char c = S[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '0' || c == '#') {
      if (!afterPoint) {
        if (c == '0' && firstIntZero < 0) firstIntZero = l.IntPlaceholders;
        ++l.IntPlaceholders;
      } else {
        ++l.DecPlaceholders;
        if (c == '0') l.MinDecimals = l.DecPlaceholders;
      }
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      if (!afterPoint) l.Thousands = true;
    } else if (IsExponentAt(S, i)) {
      l.Scientific = true;
      l.ExponentPlus = S[i + 1] == '+';
      i += 2;
      while (i < S.size() && S[i] == '0') {
        ++l.ExponentDigits;
        ++i;
      }
      l.ExponentDigits = std::min(l.ExponentDigits, 4);
      // The rest of the section is literal text.
      break;
    }
  }
  if (firstIntZero >= 0) l.MinIntDigits = l.IntPlaceholders - firstIntZero;
  return l;
}

// What the placeholders of one section show.
struct TSectionDigits {
  std::string Integer;   // grouped, padded to the minimum
  std::string Fraction;  // trimmed to the minimum decimals
  std::string Exponent;  // without the "E"
};

TSectionDigits LayOut(const TSectionLayout& L, TFloatRec Rec) {
  TSectionDigits d;
  int exponent = 0;
  if (L.Scientific) {
    const int intCount = std::max(L.IntPlaceholders, 1);
    RoundToSignificant(Rec, intCount + L.DecPlaceholders);
    if (!Rec.IsZero()) {
      exponent = Rec.Exponent - intCount;
      Rec.Exponent = intCount;
    }
  } else {
    RoundToDecimals(Rec, L.DecPlaceholders);
  }
  d.Integer = IntegerDigits(Rec);
  if (static_cast<int>(d.Integer.size()) < L.MinIntDigits) d.Integer.insert(0, L.MinIntDigits - d.Integer.size(), '0');
  if (L.Thousands) d.Integer = GroupThousands(d.Integer);
  d.Fraction = FractionDigits(Rec, L.DecPlaceholders);
  while (static_cast<int>(d.Fraction.size()) > L.MinDecimals && d.Fraction.back() == '0') d.Fraction.pop_back();
  if (L.Scientific) d.Exponent = ExponentText(exponent, L.ExponentPlus, L.ExponentDigits);
  return d;
}

AnsiString RenderSection(const AnsiString& S, const TSectionDigits& D, bool Minus) {
  AnsiString out = Minus ? "-" : "";
  bool integerDone = false;
  bool afterPoint = false;
  size_t fractionPos = 0;
  auto emitInteger = [&] {
    if (!integerDone) out += D.Integer;
    integerDone = true;
  };
  for (size_t i = 0; i < S.size(); ++i) {
    const char c = S[i];
    if (c == '"' || c == '\'') {
      const size_t close = S.find(c, i + 1);
      const size_t end = close == AnsiString::npos ? S.size() : close;
      out.append(S, i + 1, end - i - 1);
      i = end;
    } else if (c == '0' || c == '#') {
      if (!afterPoint) {
        emitInteger();
      } else if (fractionPos < D.Fraction.size()) {
        out.push_back(D.Fraction[fractionPos++]);
      }
    } else if (c == '.' && !afterPoint) {
      emitInteger();
      afterPoint = true;
      if (!D.Fraction.empty()) out.push_back(FormatSettings.DecimalSeparator);
    } else if (c == ',') {
      // Grouping is a property of the whole integer part.
    } else if (IsExponentAt(S, i)) {
      emitInteger();
      out.push_back(c);
      out += D.Exponent;
      i += 2;
      while (i < S.size() && S[i] == '0') ++i;
      out.append(S, i, AnsiString::npos);
      break;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

AnsiString FormatDecimal(const AnsiString& Format, const TFloatRec& Value) {
  const std::vector<AnsiString> sections = SplitSections(Format);
  auto sectionAt = [&](size_t Index) -> const AnsiString* {
    return Index < sections.size() && !sections[Index].empty() ? &sections[Index] : nullptr;
  };
  size_t index = Value.IsZero() ? 2 : (Value.Negative ? 1 : 0);
  if (!sectionAt(index)) index = 0;
  const AnsiString& section = sections[index];
  const TSectionLayout layout = ScanSection(section);
  TFloatRec rounded = Value;
  if (layout.Scientific)
    RoundToSignificant(rounded, std::max(layout.IntPlaceholders, 1) + layout.DecPlaceholders);
  else
    RoundToDecimals(rounded, layout.DecPlaceholders);
  if (rounded.IsZero() && index != 2 && sectionAt(2)) {
    const TSectionLayout zeroLayout = ScanSection(sections[2]);
    return RenderSection(sections[2], LayOut(zeroLayout, TFloatRec{}), false);
  }
  // A negative number that rounds to zero keeps its sign: -0.4 shows as "-0", as sheets show it.
  const bool minus = index == 0 && Value.Negative;
  return RenderSection(section, LayOut(layout, Value), minus);
}

// ---- FloatToStrF forms ----------------------------------------------------------------------

AnsiString Sign(const TFloatRec& Rec) { return Rec.Negative ? "-" : ""; }

AnsiString MantissaText(const TFloatRec& Rec, int DigitCount) {
  std::string digits = Rec.Digits;
  digits.resize(std::max<size_t>(DigitCount, 1), '0');
  AnsiString out(1, digits[0]);
  if (digits.size() > 1) out += FormatSettings.DecimalSeparator + digits.substr(1);
  return out;
}

AnsiString GeneralText(TFloatRec Rec, int Precision, int ExponentDigits) {
  RoundToSignificant(Rec, Precision);
  if (Rec.IsZero()) return "0";
  if (Rec.Exponent > Precision || Rec.Exponent < -3) {
    return Sign(Rec) + MantissaText(Rec, static_cast<int>(Rec.Digits.size())) + "E" +
           ExponentText(Rec.Exponent - 1, false, ExponentDigits);
  }
  std::string integer = IntegerDigits(Rec);
  const int decimals = std::max(0, static_cast<int>(Rec.Digits.size()) - Rec.Exponent);
  AnsiString out = Sign(Rec) + (integer.empty() ? "0" : integer);
  if (decimals > 0) out += FormatSettings.DecimalSeparator + FractionDigits(Rec, decimals);
  return out;
}

AnsiString ExponentForm(TFloatRec Rec, int Precision, int ExponentDigits) {
  RoundToSignificant(Rec, Precision);
  const int exponent = Rec.IsZero() ? 0 : Rec.Exponent - 1;
  return Sign(Rec) + MantissaText(Rec, Precision) + "E" + ExponentText(exponent, true, ExponentDigits);
}

// The currency layouts by their numbers in the settings, '$' standing for the currency string and
// '1' for the amount; a number out of range gets the first layout.
constexpr std::string_view kCurrencyLayouts[] = {"$1", "1$", "$ 1", "1 $"};
constexpr std::string_view kNegativeCurrencyLayouts[] = {"($1)", "-$1",  "$-1",   "$1-",  "(1$)", "-1$",
                                                         "1-$",  "1$-",  "-1 $",  "-$ 1", "1 $-", "$ 1-",
                                                         "$ -1", "1- $", "($ 1)", "(1 $)"};

template <size_t N>
std::string_view LayoutNumbered(const std::string_view (&Layouts)[N], uint8_t Number) {
  return Layouts[Number < N ? Number : 0];
}

AnsiString CurrencyLayout(const AnsiString& Amount, bool Negative) {
  const std::string_view layout = Negative ? LayoutNumbered(kNegativeCurrencyLayouts, FormatSettings.NegCurrFormat)
                                           : LayoutNumbered(kCurrencyLayouts, FormatSettings.CurrencyFormat);
  AnsiString out;
  for (const char c : layout) {
    if (c == '$')
      out += FormatSettings.CurrencyString;
    else if (c == '1')
      out += Amount;
    else
      out += c;
  }
  return out;
}

// ffFixed, ffNumber and ffCurrency on digits already rounded to the precision.
AnsiString FixedForms(TFloatRec Rec, TFloatFormat Format, int Digits) {
  RoundToDecimals(Rec, Digits);
  std::string integer = IntegerDigits(Rec);
  if (integer.empty()) integer = "0";
  if (Format != ffFixed) integer = GroupThousands(integer);
  AnsiString amount = integer;
  if (Digits > 0) amount += FormatSettings.DecimalSeparator + FractionDigits(Rec, Digits);
  if (Format == ffCurrency) return CurrencyLayout(amount, Rec.Negative);
  return Sign(Rec) + amount;
}

AnsiString DecimalToStrF(const TFloatRec& Value, TFloatFormat Format, int Precision, int Digits) {
  switch (Format) {
    case ffExponent: return ExponentForm(Value, Precision, std::clamp(Digits, 0, 4));
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      TFloatRec rec = Value;
      RoundToSignificant(rec, Precision);
      if (rec.Exponent > Precision) return GeneralText(rec, Precision, 0);
      return FixedForms(rec, Format, std::clamp(Digits, 0, kMaxPrecision));
    }
    default: return GeneralText(Value, Precision, std::clamp(Digits, 0, 4));
  }
}

}  // namespace

AnsiString FormatFloat(const AnsiString& Format, double Value) {
  if (auto special = SpecialText(Value)) return *special;
  if (Format.empty()) return FloatToStr(Value);
  return FormatDecimal(Format, FloatToDecimal(Value, kDoubleDigits));
}

AnsiString FormatCurr(const AnsiString& Format, Currency Value) {
  if (Format.empty()) return CurrToStr(Value);
  return FormatDecimal(Format, CurrToDecimal(Value));
}

AnsiString FloatToStr(double Value) {
  // A whole number of at most fifteen digits is shown by its digits alone; they need no rounding.
  if (std::trunc(Value) == Value && std::fabs(Value) < kFirstOfSixteenDigits) {
    return std::to_string(static_cast<long long>(Value));
  }
  if (std::optional<AnsiString> text = ShortFixedText(Value)) return std::move(*text);
  return FloatToStrF(Value, ffGeneral, kDoubleDigits, 0);
}

int MostFloatTextLength(double Value) {
  constexpr double kFirstOfFifteenDigits = 1e14;
  const double size = std::fabs(Value);
  const int sign = Value < 0 ? 1 : 0;
  // The same ways as FloatToStr takes, without writing the text.
  if (std::trunc(size) == size && size < kFirstOfSixteenDigits) return sign + DigitCount(static_cast<uint64_t>(size));
  const char separator = FormatSettings.DecimalSeparator;
  if (separator != '.' && separator != ',') return 0;
  if (const std::optional<TFewPlaces> number = FewPlaces(Value)) {
    return sign + DigitCount(WholePart(*number)) + (number->Places > 0 ? 1 + number->Places : 0);
  }
  // Rounded to fifteen significant digits it stays below 10^15, where the exponent form begins.
  if (size >= 1 && size < kFirstOfFifteenDigits) return sign + kDoubleDigits + 1;
  return 0;
}

AnsiString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
  if (auto special = SpecialText(Value)) return *special;
  Precision = std::clamp(Precision, 1, kMaxPrecision);
  return DecimalToStrF(DoubleDecimal(Value, Precision), Format, Precision, Digits);
}

AnsiString CurrToStr(Currency Value) {
  const TFloatRec rec = CurrToDecimal(Value);
  return GeneralText(rec, std::max<int>(static_cast<int>(rec.Digits.size()), rec.Exponent), 0);
}

AnsiString CurrToStrF(Currency Value, TFloatFormat Format, int Digits) {
  // Nineteen digits hold every amount, so precision never cuts one.
  constexpr int kEveryCurrencyDigit = 19;
  return DecimalToStrF(CurrToDecimal(Value), Format, kEveryCurrencyDigit, Digits);
}
