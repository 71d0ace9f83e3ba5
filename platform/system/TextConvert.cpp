#include "platform/system/TextConvert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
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
  const uint64_t base = Hex ? 16 : 10;
  const uint64_t max = Hex ? HexLimit : Limit;
  for (; i < S.size(); ++i) {
    const int d = Hex ? HexValue(S[i]) : (IsDigit(S[i]) ? S[i] - '0' : -1);
    if (d < 0) return false;
    if (Magnitude > (max - d) / base) return false;
    Magnitude = Magnitude * base + d;
  }
  return true;
}

template <class S>
S TrimWith(const S& Text, bool Left, bool Right) {
  size_t begin = 0, end = Text.size();
  if (Left)
    while (begin < end && static_cast<uint32_t>(Text[begin]) <= ' ') ++begin;
  if (Right)
    while (end > begin && static_cast<uint32_t>(Text[end - 1]) <= ' ') --end;
  return Text.substr(begin, end - begin);
}

AnsiString Quoted(const AnsiString& S) { return "'" + S + "'"; }

// Far beyond every double's decimal exponent, and small enough that adding a digit count to it
// cannot overflow.
constexpr long kExponentLimit = 100000L;

// Digits whose number is below 2^53, so that the double holds it exactly.
constexpr int kExactDigits = 15;
// The powers of ten up to that many places, all held exactly.
constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

// The digits as a whole number and the power of ten of the places are both exact doubles, and one
// division rounds correctly, so the quotient is the double nearest the text, the very one the
// general reader finds.
bool ReadShortDecimal(std::string_view Plain, double& Value) {
  const bool negative = !Plain.empty() && Plain[0] == '-';
  size_t at = negative ? 1 : 0;
  // The whole digits and then the places are taken in before their count is checked: a number of
  // more digits, which wraps around, is refused.
  uint64_t digits = 0;
  const auto takeDigits = [&] {
    const size_t first = at;
    for (; at < Plain.size() && IsDigit(Plain[at]); ++at) digits = digits * 10 + static_cast<uint64_t>(Plain[at] - '0');
    return at - first;
  };
  const size_t whole = takeDigits();
  size_t places = 0;
  if (whole > 0 && at < Plain.size() && Plain[at] == '.') {
    ++at;
    places = takeDigits();
    if (places == 0) return false;
  }
  if (whole == 0 || at != Plain.size() || whole + places > kExactDigits) return false;
  const auto number = static_cast<double>(digits);
  const double quotient = places > 0 ? number / kPowersOfTen[places] : number;
  Value = negative ? -quotient : quotient;
  return true;
}

bool PlainTextToDouble(std::string_view Plain, double& Value) {
  // Most numbers of a sheet are short: they need none of the general reader's search.
  if (ReadShortDecimal(Plain, Value)) return true;
  double result = 0;
  auto [End, Error] = std::from_chars(Plain.data(), Plain.data() + Plain.size(), result);
  if (End != Plain.data() + Plain.size()) return false;
  if (Error == std::errc::result_out_of_range) {
    // The reader leaves the value alone; tell overflow from underflow by the decimal exponent
    // of the first significant digit.
    const size_t e = Plain.find_first_of("eE");
    const std::string_view mantissa = Plain.substr(0, e);
    long exponent =
        e == std::string_view::npos ? 0 : std::strtol(std::string(Plain.substr(e + 1)).c_str(), nullptr, 10);
    exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    exponent += first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
    if (exponent > 0) return false;
    result = 0;
  } else if (Error != std::errc()) {
    return false;
  }
  Value = result;
  return true;
}

AnsiString IntToStr(int64_t Value) { return std::to_string(Value); }

AnsiString IntToHex(uint64_t Value, int Digits) {
  char digits[2 * sizeof Value];
  char* end = std::to_chars(std::begin(digits), std::end(digits), Value, 16).ptr;
  AnsiString text(std::max(0, Digits - static_cast<int>(end - digits)), '0');
  text.append(std::begin(digits), end);
  std::transform(text.begin(), text.end(), text.begin(), [](char C) { return C >= 'a' ? C - 'a' + 'A' : C; });
  return text;
}

bool TryStrToInt(const AnsiString& S, int32_t& Value) {
  bool negative, hex;
  uint64_t magnitude;
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) + 1;
  if (!ScanInteger(S, limit, std::numeric_limits<uint32_t>::max(), negative, magnitude, hex)) return false;
  if (hex) {
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    Value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
  }
  if (!negative && magnitude == limit) return false;
  Value = negative ? static_cast<int32_t>(0 - magnitude) : static_cast<int32_t>(magnitude);
  return true;
}

bool TryStrToInt64(const AnsiString& S, int64_t& Value) {
  bool negative, hex;
  uint64_t magnitude;
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
  if (!ScanInteger(S, limit, std::numeric_limits<uint64_t>::max(), negative, magnitude, hex)) return false;
  if (!hex && !negative && magnitude == limit) return false;
  Value = static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

int32_t StrToInt(const AnsiString& S) {
  int32_t value;
  if (!TryStrToInt(S, value)) throw EConvertError(Quoted(S) + " is not a valid integer value");
  return value;
}

int64_t StrToInt64(const AnsiString& S) {
  int64_t value;
  if (!TryStrToInt64(S, value)) throw EConvertError(Quoted(S) + " is not a valid integer value");
  return value;
}

bool TryStrToFloat(const AnsiString& S, double& Value) {
  const AnsiString t = TrimWith(S, true, true);
  // Rebuild the number in the form the standard reader takes, checking the shape on the way.
  std::string plain;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') plain.push_back('-');
    ++i;
  }
  int mantissaDigits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    if (IsDigit(t[i])) {
      ++mantissaDigits;
      plain.push_back(t[i]);
    } else if (t[i] == FormatSettings.DecimalSeparator && !point) {
      point = true;
      plain.push_back('.');
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    plain.push_back('e');
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain.push_back(t[i++]);
    const size_t firstDigit = i;
    while (i < t.size() && IsDigit(t[i])) plain.push_back(t[i++]);
    if (i == firstDigit) return false;
  }
  if (i != t.size()) return false;
  return PlainTextToDouble(plain, Value);
}

bool TryStrToFloat(const WideString& S, double& Value) { return TryStrToFloat(WideToAnsi(S), Value); }

double StrToFloat(const AnsiString& S) {
  double value;
  if (!TryStrToFloat(S, value)) throw EConvertError(Quoted(S) + " is not a valid floating point value");
  return value;
}

AnsiString Trim(const AnsiString& S) { return TrimWith(S, true, true); }
AnsiString TrimLeft(const AnsiString& S) { return TrimWith(S, true, false); }
AnsiString TrimRight(const AnsiString& S) { return TrimWith(S, false, true); }
WideString Trim(const WideString& S) { return TrimWith(S, true, true); }
WideString TrimLeft(const WideString& S) { return TrimWith(S, true, false); }
WideString TrimRight(const WideString& S) { return TrimWith(S, false, true); }

AnsiString UpperCase(const AnsiString& S) {
  AnsiString out = S;
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

AnsiString LowerCase(const AnsiString& S) {
  AnsiString out = S;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
