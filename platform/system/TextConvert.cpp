#include "platform/system/TextConvert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextEncoding.h"

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

int HexValue(char C) {
  if (IsDigit(C)) return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The magnitude of a decimal or hexadecimal integer text, and whether it was hexadecimal.
// Values above Limit (decimal) or above HexLimit (hexadecimal) are refused.
bool ScanInteger(const AnsiString& S, uint64_t Limit, uint64_t HexLimit, bool& Negative, uint64_t& Magnitude,
                 bool& Hex) {
  size_t i = 0;
  while (i < S.size() && S[i] == ' ') ++i;
  Negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) Negative = S[i++] == '-';
  Hex = false;
  if (i < S.size() && S[i] == '$') {
    Hex = true;
    ++i;
  } else if (i + 1 < S.size() && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    Hex = true;
    i += 2;
  }
  if (i == S.size()) return false;
  Magnitude = 0;
  const uint64_t Base = Hex ? 16 : 10;
  const uint64_t Max = Hex ? HexLimit : Limit;
  for (; i < S.size(); ++i) {
    const int D = Hex ? HexValue(S[i]) : (IsDigit(S[i]) ? S[i] - '0' : -1);
    if (D < 0) return false;
    if (Magnitude > (Max - D) / Base) return false;
    Magnitude = Magnitude * Base + D;
  }
  return true;
}

template <class S>
S TrimWith(const S& Text, bool Left, bool Right) {
  size_t Begin = 0, End = Text.size();
  if (Left)
    while (Begin < End && static_cast<uint32_t>(Text[Begin]) <= ' ') ++Begin;
  if (Right)
    while (End > Begin && static_cast<uint32_t>(Text[End - 1]) <= ' ') --End;
  return Text.substr(Begin, End - Begin);
}

AnsiString Quoted(const AnsiString& S) { return "'" + S + "'"; }

}  // namespace

bool PlainTextToDouble(const std::string& Plain, double& Value) {
  double Result = 0;
  auto [End, Error] = std::from_chars(Plain.data(), Plain.data() + Plain.size(), Result);
  if (End != Plain.data() + Plain.size()) return false;
  if (Error == std::errc::result_out_of_range) {
    // The reader leaves the value alone; tell overflow from underflow by the decimal exponent
    // of the first significant digit.
    const size_t E = Plain.find_first_of("eE");
    const std::string Mantissa = Plain.substr(0, E);
    long Exponent = E == std::string::npos ? 0 : std::strtol(Plain.c_str() + E + 1, nullptr, 10);
    Exponent = std::clamp(Exponent, -100000L, 100000L);
    const size_t Point = std::min(Mantissa.find('.'), Mantissa.size());
    const size_t First = Mantissa.find_first_of("123456789");
    if (First == std::string::npos) return false;
    Exponent += First < Point ? static_cast<long>(Point - First) : -static_cast<long>(First - Point - 1);
    if (Exponent > 0) return false;
    Result = 0;
  } else if (Error != std::errc()) {
    return false;
  }
  Value = Result;
  return true;
}

AnsiString IntToStr(int64_t Value) { return std::to_string(Value); }

bool TryStrToInt(const AnsiString& S, int32_t& Value) {
  bool Negative, Hex;
  uint64_t Magnitude;
  const uint64_t Limit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1;
  if (!ScanInteger(S, Limit, 0xFFFFFFFFu, Negative, Magnitude, Hex)) return false;
  if (Hex) {
    const uint32_t Bits = static_cast<uint32_t>(Magnitude);
    Value = static_cast<int32_t>(Negative ? 0u - Bits : Bits);
    return true;
  }
  if (!Negative && Magnitude == Limit) return false;
  Value = Negative ? static_cast<int32_t>(0 - Magnitude) : static_cast<int32_t>(Magnitude);
  return true;
}

bool TryStrToInt64(const AnsiString& S, int64_t& Value) {
  bool Negative, Hex;
  uint64_t Magnitude;
  const uint64_t Limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
  if (!ScanInteger(S, Limit, std::numeric_limits<uint64_t>::max(), Negative, Magnitude, Hex)) return false;
  if (!Hex && !Negative && Magnitude == Limit) return false;
  Value = static_cast<int64_t>(Negative ? 0 - Magnitude : Magnitude);
  return true;
}

int32_t StrToInt(const AnsiString& S) {
  int32_t Value;
  if (!TryStrToInt(S, Value)) throw EConvertError(Quoted(S) + " is not a valid integer value");
  return Value;
}

int64_t StrToInt64(const AnsiString& S) {
  int64_t Value;
  if (!TryStrToInt64(S, Value)) throw EConvertError(Quoted(S) + " is not a valid integer value");
  return Value;
}

bool TryStrToFloat(const AnsiString& S, double& Value) {
  const AnsiString T = TrimWith(S, true, true);
  // Rebuild the number in the form the standard reader takes, checking the shape on the way.
  std::string Plain;
  size_t i = 0;
  if (i < T.size() && (T[i] == '+' || T[i] == '-')) {
    if (T[i] == '-') Plain.push_back('-');
    ++i;
  }
  int MantissaDigits = 0;
  bool Point = false;
  for (; i < T.size(); ++i) {
    if (IsDigit(T[i])) {
      ++MantissaDigits;
      Plain.push_back(T[i]);
    } else if (T[i] == FormatSettings.DecimalSeparator && !Point) {
      Point = true;
      Plain.push_back('.');
    } else {
      break;
    }
  }
  if (MantissaDigits == 0) return false;
  if (i < T.size() && (T[i] == 'e' || T[i] == 'E')) {
    Plain.push_back('e');
    ++i;
    if (i < T.size() && (T[i] == '+' || T[i] == '-')) Plain.push_back(T[i++]);
    const size_t FirstDigit = i;
    while (i < T.size() && IsDigit(T[i])) Plain.push_back(T[i++]);
    if (i == FirstDigit) return false;
  }
  if (i != T.size()) return false;
  return PlainTextToDouble(Plain, Value);
}

bool TryStrToFloat(const WideString& S, double& Value) { return TryStrToFloat(WideToAnsi(S), Value); }

double StrToFloat(const AnsiString& S) {
  double Value;
  if (!TryStrToFloat(S, Value)) throw EConvertError(Quoted(S) + " is not a valid floating point value");
  return Value;
}

AnsiString Trim(const AnsiString& S) { return TrimWith(S, true, true); }
AnsiString TrimLeft(const AnsiString& S) { return TrimWith(S, true, false); }
AnsiString TrimRight(const AnsiString& S) { return TrimWith(S, false, true); }
WideString Trim(const WideString& S) { return TrimWith(S, true, true); }
WideString TrimLeft(const WideString& S) { return TrimWith(S, true, false); }
WideString TrimRight(const WideString& S) { return TrimWith(S, false, true); }

AnsiString UpperCase(const AnsiString& S) {
  AnsiString Out = S;
  for (char& C : Out)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Out;
}

AnsiString LowerCase(const AnsiString& S) {
  AnsiString Out = S;
  for (char& C : Out)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return Out;
}
