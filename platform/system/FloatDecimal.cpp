#include "platform/system/FloatDecimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

void Normalize(TFloatRec& Rec) {
  size_t first = Rec.Digits.find_first_not_of('0');
  if (first == std::string::npos) {
    Rec.Digits.clear();
  } else {
    Rec.Digits.erase(0, first);
    Rec.Exponent -= static_cast<int>(first);
    Rec.Digits.erase(Rec.Digits.find_last_not_of('0') + 1);
  }
  if (Rec.Digits.empty()) {
    Rec.Exponent = 0;
    Rec.Negative = false;
  }
}

// Cuts the digit string after Keep digits, rounding half away from zero.
void RoundAt(TFloatRec& Rec, int Keep) {
  if (Keep >= static_cast<int>(Rec.Digits.size())) return;
  if (Keep < 0) {
    Rec.Digits.clear();
    Normalize(Rec);
    return;
  }
  const bool up = Rec.Digits[Keep] >= '5';
  Rec.Digits.resize(Keep);
  if (up) {
    int i = Keep - 1;
    while (i >= 0 && Rec.Digits[i] == '9') Rec.Digits[i--] = '0';
    if (i >= 0) {
      ++Rec.Digits[i];
    } else {
      Rec.Digits.insert(Rec.Digits.begin(), '1');
      ++Rec.Exponent;
    }
  }
  Normalize(Rec);
}

// The digits a double keeps through a round trip whatever its value.
constexpr int kSurvivingDigits = 15;

// Takes the digits and the exponent of "d.ddde+XX" into Rec; answers how many digits there were.
int ReadScientific(const char* Begin, const char* End, TFloatRec& Rec) {
  const char* exponent = std::find(Begin, End, 'e');
  Rec.Digits.clear();
  for (const char* c = Begin; c < exponent; ++c) {
    if (*c != '.') Rec.Digits.push_back(*c);
  }
  const int digits = static_cast<int>(Rec.Digits.size());
  int power = 0;
  std::from_chars(exponent + 1 + (exponent[1] == '+' ? 1 : 0), End, power);
  Rec.Exponent = power + 1;
  Normalize(Rec);
  return digits;
}

}  // namespace

TFloatRec FloatToDecimal(double Value, int Significant) {
  TFloatRec rec;
  if (Value == 0) return rec;
  rec.Negative = Value < 0;
  char buffer[64];
  // The shortest digits that read back as the value are also its digits rounded to fifteen places
  // when there are no more than that: a double of full precision (not a tiny subnormal one) lies
  // closer to such a decimal than half a unit of its last place. They are much quicker to find.
  if (Significant == kSurvivingDigits && std::fabs(Value) >= std::numeric_limits<double>::min()) {
    const auto [End, Error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(Value), std::chars_format::scientific);
    if (ReadScientific(buffer, End, rec) <= kSurvivingDigits) return rec;
  }
  const auto [End, Error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(Value), std::chars_format::scientific, Significant - 1);
  ReadScientific(buffer, End, rec);
  return rec;
}

TFloatRec CurrToDecimal(Currency Value) {
  TFloatRec rec;
  rec.Negative = Value.Scaled < 0;
  // Work on the unsigned magnitude so that the most negative amount has one too.
  uint64_t magnitude = rec.Negative ? 0 - static_cast<uint64_t>(Value.Scaled) : static_cast<uint64_t>(Value.Scaled);
  rec.Digits = std::to_string(magnitude);
  rec.Exponent = static_cast<int>(rec.Digits.size()) - 4;
  Normalize(rec);
  return rec;
}

void RoundToSignificant(TFloatRec& Rec, int Significant) { RoundAt(Rec, Significant); }

void RoundToDecimals(TFloatRec& Rec, int Decimals) { RoundAt(Rec, Rec.Exponent + Decimals); }

std::string IntegerDigits(const TFloatRec& Rec) {
  if (Rec.Exponent <= 0) return {};
  std::string out = Rec.Digits.substr(0, Rec.Exponent);
  out.resize(Rec.Exponent, '0');
  return out;
}

std::string FractionDigits(const TFloatRec& Rec, int Count) {
  std::string out;
  for (int i = 0; i < Count; ++i) {
    const int position = Rec.Exponent + i;
    out.push_back(position >= 0 && position < static_cast<int>(Rec.Digits.size()) ? Rec.Digits[position] : '0');
  }
  return out;
}
