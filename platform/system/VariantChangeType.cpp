/*
 * Changes a Variant to another type code and answers false instead of raising. VariantChangeTypeEx
 * sorts the source into text bound for text, text read by a dedicated reader, text read as a
 * double, or a non-text number. FromText, NumberOf and FromNumber turn each case into a Variant of
 * the target kind, and IntegerOfKind range-checks the integer targets. Each helper answers nothing
 * when the change cannot be made, and only a present result is written to Dest.
 */
#include "platform/system/VariantChangeType.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/system/TextEncoding.h"
#include "platform/system/VariantTextParse.h"

namespace {

// The earliest and the day after the latest date automation keeps (years 100 to 9999).
constexpr double kMinDate = -657434.0;
constexpr double kEndDate = 2958466.0;

// True when the rounded number lies within the range of the integer type T.
template <typename T>
bool Within(double Rounded) {
  // Both limits are exact as doubles for every type up to 32 bits, so this test is exact; the
  // 64-bit target uses kInt64Bound instead.
  return Rounded >= std::numeric_limits<T>::lowest() && Rounded <= std::numeric_limits<T>::max();
}

// 2^63: the first number past a 64-bit integer, whose largest value a double cannot hold.
constexpr double kInt64Bound = 9223372036854775808.0;

// Makes the integer Variant of type Kind, or nothing when the value is out of range: 40000 for
// varSmallint or -1 for varByte gives nothing.
std::optional<Variant> IntegerOfKind(uint16_t Kind, double Rounded) {
  switch (Kind) {
    case varSmallint:
      if (Within<short>(Rounded)) return Variant(static_cast<short>(Rounded));
      break;
    case varInteger:
      if (Within<int>(Rounded)) return Variant(static_cast<int>(Rounded));
      break;
    case varShortInt:
      if (Within<signed char>(Rounded)) return Variant(static_cast<signed char>(Rounded));
      break;
    case varByte:
      if (Within<unsigned char>(Rounded)) return Variant(static_cast<unsigned char>(Rounded));
      break;
    case varWord:
      if (Within<unsigned short>(Rounded)) return Variant(static_cast<unsigned short>(Rounded));
      break;
    case varLongWord:
      if (Within<unsigned int>(Rounded)) return Variant(static_cast<unsigned int>(Rounded));
      break;
    default:  // varInt64; 2^63 itself is out of range
      // The largest 64-bit integer rounds up to 2^63 as a double, so the upper limit is tested as
      // strictly below 2^63 rather than through Within.
      if (Rounded >= -kInt64Bound && Rounded < kInt64Bound) return Variant(static_cast<long long>(Rounded));
      break;
  }
  return std::nullopt;
}

// The value of a non-text source as a number, or nothing.
std::optional<double> NumberOf(const Variant& V) {
  // Text, Null, error and array sources have no number here; a date gives its day number.
  switch (V.Type()) {
    case varEmpty: return 0.0;
    case varBoolean: return V.RawInteger() ? -1.0 : 0.0;
    case varSingle:
    case varDouble:
    case varDate: return V.RawDouble();
    case varCurrency: return V.AsCurrency().ToDouble();
    default:
      if (VarTypeIsInteger(V.Type())) return static_cast<double>(V.RawInteger());
      return std::nullopt;
  }
}

// Only called with a currency, date or boolean target, so the default branch is the boolean
// reading.
std::optional<Variant> FromText(const WideString& Text, uint16_t To) {
  switch (To) {
    case varCurrency: {
      Currency c;
      if (VarTextToCurrency(Text, c)) return Variant(c);
      return std::nullopt;
    }
    case varDate: {
      TDateTime d;
      if (VarTextToDate(Text, d)) return VarFromDateTime(d);
      return std::nullopt;
    }
    default: {
      bool b;
      if (VarTextToBoolean(Text, b)) return Variant(b);
      return std::nullopt;
    }
  }
}

std::optional<Variant> FromNumber(double D, const Variant& Source, uint16_t To) {
  if (VarTypeIsInteger(To)) {
    // An integer source keeps every digit; others round to the nearest, ties to even.
    if (VarTypeIsInteger(Source.Type()) && To == varInt64) return Variant(static_cast<long long>(Source.RawInteger()));
    // For example 2.5 becomes 2 and 3.5 becomes 4 before the range check.
    return IntegerOfKind(To, std::nearbyint(D));
  }
  switch (To) {
    case varDouble: return Variant(D);
    case varSingle:
      // Only finite values beyond the single range fail; infinities and NaN pass through as float.
      if (std::isfinite(D) && std::fabs(D) > FLT_MAX) return std::nullopt;
      return Variant(static_cast<float>(D));
    case varCurrency:
      if (Source.Type() == varCurrency) return Source;
      if (!CurrencyFitsDouble(D)) return std::nullopt;
      return Variant(Currency::FromDouble(D));
    case varDate:
      // Written negated so that NaN fails too.
      if (!(D >= kMinDate && D < kEndDate)) return std::nullopt;
      return VarFromDateTime(D);
    // Any nonzero value, NaN included, gives True.
    case varBoolean: return Variant(D != 0);
    default: return std::nullopt;
  }
}

}  // namespace

bool VariantChangeTypeEx(Variant& Dest, const Variant& Source, uint16_t VarType) {
  const uint16_t from = Source.Type();
  // An unchanged type is copied as it is, so Null to Null and error to error succeed before the
  // next test rejects those sources.
  if (from == VarType) {
    Dest = Source;
    return true;
  }
  if (VarIsArray(Source) || (VarType & varArray) || from == varNull || from == varError) return false;
  std::optional<Variant> result;
  if (VarType == varOleStr || VarType == varString) {
    if (from == varBoolean) {
      const char* text = Source.RawInteger() ? "-1" : "0";
      result = VarType == varString ? Variant(text) : Variant(AnsiToWide(text));
    } else {
      result = VarType == varString ? Variant(Source.AsAnsiString()) : Variant(Source.AsWideString());
    }
  } else if (VarIsStr(Source)) {
    const WideString text = Source.AsWideString();
    // Other targets read the text as a double first: "3.7" to varInteger becomes 4.
    if (VarType == varCurrency || VarType == varDate || VarType == varBoolean) {
      result = FromText(text, VarType);
    } else if (double d; VarTextToDouble(text, d)) {
      result = FromNumber(d, Source, VarType);
    }
  } else if (std::optional<double> d = NumberOf(Source)) {
    result = FromNumber(*d, Source, VarType);
  }
  // Dest is written only on success, so a failure leaves it as it was.
  if (!result) return false;
  Dest = *result;
  return true;
}
