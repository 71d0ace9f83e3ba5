#include "platform/system/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/system/FloatDecimal.h"
#include "platform/system/FormatSettings.h"

namespace {

constexpr int kDoubleDigits = 15;
constexpr int kMaxPrecision = 18;
constexpr int kMaxDigitsOfDouble = 17;

std::optional<AnsiString> SpecialText(double Value) {
  if (std::isnan(Value)) return AnsiString("NAN");
  if (std::isinf(Value)) return AnsiString(Value < 0 ? "-INF" : "INF");
  return std::nullopt;
}

// Base digits for a requested precision: 15 unless more are asked for.
TFloatRec DoubleDecimal(double Value, int Precision) {
  return FloatToDecimal(Value, std::clamp(Precision, kDoubleDigits, kMaxDigitsOfDouble));
}

std::string GroupThousands(const std::string& Digits) {
  const char Separator = FormatSettings.ThousandSeparator;
  std::string Out;
  const int Count = static_cast<int>(Digits.size());
  for (int i = 0; i < Count; ++i) {
    if (i > 0 && (Count - i) % 3 == 0) Out.push_back(Separator);
    Out.push_back(Digits[i]);
  }
  return Out;
}

std::string ExponentText(int Exponent, bool AlwaysSign, int MinDigits) {
  std::string Number = std::to_string(std::abs(Exponent));
  if (static_cast<int>(Number.size()) < MinDigits) Number.insert(0, MinDigits - Number.size(), '0');
  if (Exponent < 0) return "-" + Number;
  return AlwaysSign ? "+" + Number : Number;
}

// ---- the pattern language -------------------------------------------------------------------

std::vector<AnsiString> SplitSections(const AnsiString& Format) {
  std::vector<AnsiString> Sections(1);
  char Quote = 0;
  for (char C : Format) {
    if (Quote) {
      if (C == Quote) Quote = 0;
    } else if (C == '"' || C == '\'') {
      Quote = C;
    } else if (C == ';' && Sections.size() < 3) {
      Sections.emplace_back();
      continue;
    }
    Sections.back().push_back(C);
  }
  return Sections;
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
  TSectionLayout L;
  bool AfterPoint = false;
  int FirstIntZero = -1;
  char Quote = 0;
  for (size_t i = 0; i < S.size(); ++i) {
    const char C = S[i];
    if (Quote) {
      if (C == Quote) Quote = 0;
      continue;
    }
    if (C == '"' || C == '\'') {
      Quote = C;
    } else if (C == '0' || C == '#') {
      if (!AfterPoint) {
        if (C == '0' && FirstIntZero < 0) FirstIntZero = L.IntPlaceholders;
        ++L.IntPlaceholders;
      } else {
        ++L.DecPlaceholders;
        if (C == '0') L.MinDecimals = L.DecPlaceholders;
      }
    } else if (C == '.') {
      AfterPoint = true;
    } else if (C == ',') {
      if (!AfterPoint) L.Thousands = true;
    } else if (IsExponentAt(S, i)) {
      L.Scientific = true;
      L.ExponentPlus = S[i + 1] == '+';
      i += 2;
      while (i < S.size() && S[i] == '0') {
        ++L.ExponentDigits;
        ++i;
      }
      L.ExponentDigits = std::min(L.ExponentDigits, 4);
      // The rest of the section is literal text.
      break;
    }
  }
  if (FirstIntZero >= 0) L.MinIntDigits = L.IntPlaceholders - FirstIntZero;
  return L;
}

// What the placeholders of one section show.
struct TSectionDigits {
  std::string Integer;   // grouped, padded to the minimum
  std::string Fraction;  // trimmed to the minimum decimals
  std::string Exponent;  // without the "E"
};

TSectionDigits LayOut(const TSectionLayout& L, TFloatRec Rec) {
  TSectionDigits D;
  int Exponent = 0;
  if (L.Scientific) {
    const int IntCount = std::max(L.IntPlaceholders, 1);
    RoundToSignificant(Rec, IntCount + L.DecPlaceholders);
    if (!Rec.IsZero()) {
      Exponent = Rec.Exponent - IntCount;
      Rec.Exponent = IntCount;
    }
  } else {
    RoundToDecimals(Rec, L.DecPlaceholders);
  }
  D.Integer = IntegerDigits(Rec);
  if (static_cast<int>(D.Integer.size()) < L.MinIntDigits) D.Integer.insert(0, L.MinIntDigits - D.Integer.size(), '0');
  if (L.Thousands) D.Integer = GroupThousands(D.Integer);
  D.Fraction = FractionDigits(Rec, L.DecPlaceholders);
  while (static_cast<int>(D.Fraction.size()) > L.MinDecimals && D.Fraction.back() == '0') D.Fraction.pop_back();
  if (L.Scientific) D.Exponent = ExponentText(Exponent, L.ExponentPlus, L.ExponentDigits);
  return D;
}

AnsiString RenderSection(const AnsiString& S, const TSectionDigits& D, bool Minus) {
  AnsiString Out = Minus ? "-" : "";
  bool IntegerDone = false;
  bool AfterPoint = false;
  size_t FractionPos = 0;
  auto EmitInteger = [&] {
    if (!IntegerDone) Out += D.Integer;
    IntegerDone = true;
  };
  for (size_t i = 0; i < S.size(); ++i) {
    const char C = S[i];
    if (C == '"' || C == '\'') {
      const size_t Close = S.find(C, i + 1);
      const size_t End = Close == AnsiString::npos ? S.size() : Close;
      Out.append(S, i + 1, End - i - 1);
      i = End;
    } else if (C == '0' || C == '#') {
      if (!AfterPoint) {
        EmitInteger();
      } else if (FractionPos < D.Fraction.size()) {
        Out.push_back(D.Fraction[FractionPos++]);
      }
    } else if (C == '.' && !AfterPoint) {
      EmitInteger();
      AfterPoint = true;
      if (!D.Fraction.empty()) Out.push_back(FormatSettings.DecimalSeparator);
    } else if (C == ',') {
      // Grouping is a property of the whole integer part.
    } else if (IsExponentAt(S, i)) {
      EmitInteger();
      Out.push_back(C);
      Out += D.Exponent;
      i += 2;
      while (i < S.size() && S[i] == '0') ++i;
      Out.append(S, i, AnsiString::npos);
      break;
    } else {
      Out.push_back(C);
    }
  }
  return Out;
}

AnsiString FormatDecimal(const AnsiString& Format, const TFloatRec& Value) {
  const std::vector<AnsiString> Sections = SplitSections(Format);
  auto SectionAt = [&](size_t Index) -> const AnsiString* {
    return Index < Sections.size() && !Sections[Index].empty() ? &Sections[Index] : nullptr;
  };
  size_t Index = Value.IsZero() ? 2 : (Value.Negative ? 1 : 0);
  if (!SectionAt(Index)) Index = 0;
  const AnsiString& Section = Sections[Index];
  const TSectionLayout Layout = ScanSection(Section);
  TFloatRec Rounded = Value;
  if (Layout.Scientific)
    RoundToSignificant(Rounded, std::max(Layout.IntPlaceholders, 1) + Layout.DecPlaceholders);
  else
    RoundToDecimals(Rounded, Layout.DecPlaceholders);
  if (Rounded.IsZero() && Index != 2 && SectionAt(2)) {
    const TSectionLayout ZeroLayout = ScanSection(Sections[2]);
    return RenderSection(Sections[2], LayOut(ZeroLayout, TFloatRec{}), false);
  }
  const bool Minus = Index == 0 && Value.Negative && !Rounded.IsZero();
  return RenderSection(Section, LayOut(Layout, Value), Minus);
}

// ---- FloatToStrF forms ----------------------------------------------------------------------

AnsiString Sign(const TFloatRec& Rec) { return Rec.Negative ? "-" : ""; }

AnsiString MantissaText(const TFloatRec& Rec, int DigitCount) {
  std::string Digits = Rec.Digits;
  Digits.resize(std::max<size_t>(DigitCount, 1), '0');
  AnsiString Out(1, Digits[0]);
  if (Digits.size() > 1) Out += FormatSettings.DecimalSeparator + Digits.substr(1);
  return Out;
}

AnsiString GeneralText(TFloatRec Rec, int Precision, int ExponentDigits) {
  RoundToSignificant(Rec, Precision);
  if (Rec.IsZero()) return "0";
  if (Rec.Exponent > Precision || Rec.Exponent < -3) {
    return Sign(Rec) + MantissaText(Rec, static_cast<int>(Rec.Digits.size())) + "E" +
           ExponentText(Rec.Exponent - 1, false, ExponentDigits);
  }
  std::string Integer = IntegerDigits(Rec);
  const int Decimals = std::max(0, static_cast<int>(Rec.Digits.size()) - Rec.Exponent);
  AnsiString Out = Sign(Rec) + (Integer.empty() ? "0" : Integer);
  if (Decimals > 0) Out += FormatSettings.DecimalSeparator + FractionDigits(Rec, Decimals);
  return Out;
}

AnsiString ExponentForm(TFloatRec Rec, int Precision, int ExponentDigits) {
  RoundToSignificant(Rec, Precision);
  const int Exponent = Rec.IsZero() ? 0 : Rec.Exponent - 1;
  return Sign(Rec) + MantissaText(Rec, Precision) + "E" + ExponentText(Exponent, true, ExponentDigits);
}

AnsiString CurrencyLayout(const AnsiString& Amount, bool Negative) {
  const AnsiString& C = FormatSettings.CurrencyString;
  if (!Negative) {
    switch (FormatSettings.CurrencyFormat) {
      case 1: return Amount + C;
      case 2: return C + " " + Amount;
      case 3: return Amount + " " + C;
      default: return C + Amount;
    }
  }
  switch (FormatSettings.NegCurrFormat) {
    case 1: return "-" + C + Amount;
    case 2: return C + "-" + Amount;
    case 3: return C + Amount + "-";
    case 4: return "(" + Amount + C + ")";
    case 5: return "-" + Amount + C;
    case 6: return Amount + "-" + C;
    case 7: return Amount + C + "-";
    case 8: return "-" + Amount + " " + C;
    case 9: return "-" + C + " " + Amount;
    case 10: return Amount + " " + C + "-";
    case 11: return C + " " + Amount + "-";
    case 12: return C + " -" + Amount;
    case 13: return Amount + "- " + C;
    case 14: return "(" + C + " " + Amount + ")";
    case 15: return "(" + Amount + " " + C + ")";
    default: return "(" + C + Amount + ")";
  }
}

// ffFixed, ffNumber and ffCurrency on digits already rounded to the precision.
AnsiString FixedForms(TFloatRec Rec, TFloatFormat Format, int Digits) {
  RoundToDecimals(Rec, Digits);
  std::string Integer = IntegerDigits(Rec);
  if (Integer.empty()) Integer = "0";
  if (Format != ffFixed) Integer = GroupThousands(Integer);
  AnsiString Amount = Integer;
  if (Digits > 0) Amount += FormatSettings.DecimalSeparator + FractionDigits(Rec, Digits);
  if (Format == ffCurrency) return CurrencyLayout(Amount, Rec.Negative);
  return Sign(Rec) + Amount;
}

AnsiString DecimalToStrF(const TFloatRec& Value, TFloatFormat Format, int Precision, int Digits) {
  switch (Format) {
    case ffExponent: return ExponentForm(Value, Precision, std::clamp(Digits, 0, 4));
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      TFloatRec Rec = Value;
      RoundToSignificant(Rec, Precision);
      if (Rec.Exponent > Precision) return GeneralText(Rec, Precision, 0);
      return FixedForms(Rec, Format, std::clamp(Digits, 0, kMaxPrecision));
    }
    default: return GeneralText(Value, Precision, std::clamp(Digits, 0, 4));
  }
}

}  // namespace

AnsiString FormatFloat(const AnsiString& Format, double Value) {
  if (auto Special = SpecialText(Value)) return *Special;
  if (Format.empty()) return FloatToStr(Value);
  return FormatDecimal(Format, FloatToDecimal(Value, kDoubleDigits));
}

AnsiString FormatCurr(const AnsiString& Format, Currency Value) {
  if (Format.empty()) return CurrToStr(Value);
  return FormatDecimal(Format, CurrToDecimal(Value));
}

AnsiString FloatToStr(double Value) { return FloatToStrF(Value, ffGeneral, kDoubleDigits, 0); }

AnsiString FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits) {
  if (auto Special = SpecialText(Value)) return *Special;
  Precision = std::clamp(Precision, 1, kMaxPrecision);
  return DecimalToStrF(DoubleDecimal(Value, Precision), Format, Precision, Digits);
}

AnsiString CurrToStr(Currency Value) {
  const TFloatRec Rec = CurrToDecimal(Value);
  return GeneralText(Rec, std::max<int>(static_cast<int>(Rec.Digits.size()), Rec.Exponent), 0);
}

AnsiString CurrToStrF(Currency Value, TFloatFormat Format, int Digits) {
  // Nineteen digits hold every amount, so precision never cuts one.
  return DecimalToStrF(CurrToDecimal(Value), Format, 19, Digits);
}
