/*
 * Holds the built-in function table and finds a name's position in it. FunctionCatalogue returns
 * one static array of entries (name, argument kind and routine) that is built on the first call.
 * BuiltInFunctionIndex looks a name up through a hash table built once from that array, and
 * IsBuiltInFunctionName only tests the index it returns. The index is the entry's position in the
 * array. Entries whose argument count varies give their routine wrapped in a TFunctionHandlerList,
 * and fixed counts give it plain.
 */
#include "grid/formula/FunctionCatalogue.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "grid/formula/functions/ConversionFunctions.h"
#include "grid/formula/functions/DateTimeFunctions.h"
#include "grid/formula/functions/LogicalFunctions.h"
#include "grid/formula/functions/LookupFunctions.h"
#include "grid/formula/functions/MathFunctions.h"
#include "grid/formula/functions/RoundingFunctions.h"
#include "grid/formula/functions/StatisticalFunctions.h"
#include "grid/formula/functions/SumFunctions.h"
#include "grid/formula/functions/TextFunctions.h"

// One entry a line: a table, not steps, however long it grows.
// NOLINTNEXTLINE(readability-function-size)
std::span<const TFunctionCatalogueEntry> FunctionCatalogue() {
  // Routines are attached family by family; an entry without one is registered all the same,
  // so that its name is never taken for a cell reference and its calls are parsed.
  static const std::array<TFunctionCatalogueEntry, 124> kEntries{{
      {u"ABS", akOne, FunctionAbs},
      {u"ACOS", akOne, FunctionAcos},
      {u"ACOSH", akOne, FunctionAcosh},
      {u"AND", akOneOrMore, TFunctionHandlerList{FunctionAnd}},
      {u"ASIN", akOne, FunctionAsin},
      {u"ASINH", akOne, FunctionAsinh},
      {u"ATAN", akOne, FunctionAtan},
      {u"ATAN2", akTwo, FunctionAtan2},
      {u"ATANH", akOne, FunctionAtanh},
      {u"AVERAGE", akOneOrMore, TFunctionHandlerList{FunctionAverage}},
      {u"CEILING", akTwo, FunctionCeiling},
      {u"CHAR", akOne, FunctionChar},
      {u"CHOOSE", akOneOrMore, TFunctionHandlerList{FunctionChoose}},
      {u"CLEAN", akOne, FunctionClean},
      {u"CODE", akOne, FunctionCode},
      {u"COMBIN", akTwo, FunctionCombin},
      {u"CONCATENATE", akOneOrMore, TFunctionHandlerList{FunctionConcatenate}},
      {u"CORREL", akTwo, FunctionCorrel},
      {u"COS", akOne, FunctionCos},
      {u"COSH", akOne, FunctionCosh},
      {u"COUNT", akOneOrMore, TFunctionHandlerList{FunctionCount}},
      {u"COUNTA", akOneOrMore, TFunctionHandlerList{FunctionCountA}},
      {u"COUNTBLANK", akOne, FunctionCountBlank},
      {u"COUNTIF", akTwo, FunctionCountIf},
      {u"COVAR", akTwo, FunctionCovar},
      {u"DATE", akThree, FunctionDate},
      {u"DATEDIF", akThree, FunctionDateDif},
      {u"DATEVALUE", akOne, FunctionDateValue},
      {u"DAY", akOne, FunctionDay},
      {u"DEGREES", akOne, FunctionDegrees},
      {u"DOLLAR", akOneOrTwo, TFunctionHandlerList{FunctionDollar}},
      {u"EDATE", akTwo, FunctionEDate},
      {u"EOMONTH", akTwo, FunctionEOMonth},
      {u"EVEN", akOne, FunctionEven},
      {u"EXACT", akTwo, FunctionExact},
      {u"EXP", akOne, FunctionExp},
      {u"FACT", akOne, FunctionFact},
      {u"FACTDOUBLE", akOne, FunctionFactDouble},
      {u"FALSE", akNoArguments, FunctionFalse},
      {u"FIND", akTwoOrThree, TFunctionHandlerList{FunctionFind}},
      {u"FIXED", akOneToThree, TFunctionHandlerList{FunctionFixed}},
      {u"FLOOR", akTwo, FunctionFloor},
      {u"GCD", akOneOrMore, TFunctionHandlerList{FunctionGcd}},
      {u"HOUR", akOne, FunctionHour},
      {u"IF", akTwoOrThree, TFunctionHandlerList{FunctionIf}},
      {u"INT", akOne, FunctionInt},
      {u"INTERCEPT", akTwo, FunctionIntercept},
      {u"ISBLANK", akOne, FunctionIsBlank},
      {u"ISERR", akOne, FunctionIsErr},
      {u"ISERROR", akOne, FunctionIsError},
      {u"ISLOGICAL", akOne, FunctionIsLogical},
      {u"ISNA", akOne, FunctionIsNa},
      {u"ISNONTEXT", akOne, FunctionIsNonText},
      {u"ISNUMBER", akOne, FunctionIsNumber},
      {u"ISTEXT", akOne, FunctionIsText},
      {u"LARGE", akTwo, FunctionLarge},
      {u"LCM", akOneOrMore, TFunctionHandlerList{FunctionLcm}},
      {u"LEFT", akOneOrTwo, TFunctionHandlerList{FunctionLeft}},
      {u"LEN", akOne, FunctionLen},
      {u"LN", akOne, FunctionLn},
      {u"LOG", akOneOrTwo, TFunctionHandlerList{FunctionLog}},
      {u"LOG10", akOne, FunctionLog10},
      {u"LOOKUP", akThree, FunctionLookup},
      {u"LOWER", akOne, FunctionLower},
      {u"MAX", akOneOrMore, TFunctionHandlerList{FunctionMax}},
      {u"MEDIAN", akOneOrMore, TFunctionHandlerList{FunctionMedian}},
      {u"MID", akThree, FunctionMid},
      {u"MIN", akOneOrMore, TFunctionHandlerList{FunctionMin}},
      {u"MINUTE", akOne, FunctionMinute},
      {u"MOD", akTwo, FunctionMod},
      {u"MONTH", akOne, FunctionMonth},
      {u"MROUND", akTwo, FunctionMRound},
      {u"MULTINOMIAL", akOneOrMore, TFunctionHandlerList{FunctionMultinomial}},
      {u"N", akOne, FunctionN},
      {u"NA", akNoArguments, FunctionNa},
      {u"NOT", akOne, FunctionNot},
      {u"NOW", akNoArguments, FunctionNow},
      {u"ODD", akOne, FunctionOdd},
      {u"OR", akOneOrMore, TFunctionHandlerList{FunctionOr}},
      {u"PI", akNoArguments, FunctionPi},
      {u"POWER", akTwo, FunctionPower},
      {u"PRODUCT", akOneOrMore, TFunctionHandlerList{FunctionProduct}},
      {u"PROPER", akOne, FunctionProper},
      {u"QUOTIENT", akTwo, FunctionQuotient},
      {u"RADIANS", akOne, FunctionRadians},
      {u"RAND", akNoArguments, FunctionRand},
      {u"RANDBETWEEN", akTwo, FunctionRandBetween},
      {u"REPLACE", akFour, FunctionReplace},
      {u"REPT", akTwo, FunctionRept},
      {u"RIGHT", akOneOrTwo, TFunctionHandlerList{FunctionRight}},
      {u"ROUND", akTwo, FunctionRound},
      {u"ROUNDDOWN", akTwo, FunctionRoundDown},
      {u"ROUNDUP", akTwo, FunctionRoundUp},
      {u"SECOND", akOne, FunctionSecond},
      {u"SIGN", akOne, FunctionSign},
      {u"SIN", akOne, FunctionSin},
      {u"SINH", akOne, FunctionSinh},
      {u"SLOPE", akTwo, FunctionSlope},
      {u"SMALL", akTwo, FunctionSmall},
      {u"SQRT", akOne, FunctionSqrt},
      {u"SQRTPI", akOne, FunctionSqrtPi},
      {u"STDEV", akOneOrMore, TFunctionHandlerList{FunctionStDev}},
      {u"STDEVP", akOneOrMore, TFunctionHandlerList{FunctionStDevP}},
      {u"SUBSTITUTE", akThreeOrFour, TFunctionHandlerList{FunctionSubstitute}},
      {u"SUM", akOneOrMore, TFunctionHandlerList{FunctionSum}},
      {u"SUMIF", akTwoOrThree, TFunctionHandlerList{FunctionSumIf}},
      {u"SUMSQ", akOneOrMore, TFunctionHandlerList{FunctionSumSq}},
      {u"T", akOne, FunctionT},
      {u"TAN", akOne, FunctionTan},
      {u"TANH", akOne, FunctionTanh},
      {u"TEXT", akTwo, FunctionText},
      {u"TIME", akThree, FunctionTime},
      {u"TIMEVALUE", akOne, FunctionTimeValue},
      {u"TODAY", akNoArguments, FunctionToday},
      {u"TRIM", akOne, FunctionTrim},
      {u"TRUE", akNoArguments, FunctionTrue},
      {u"TRUNC", akOneOrTwo, TFunctionHandlerList{FunctionTrunc}},
      {u"UPPER", akOne, FunctionUpper},
      {u"VALUE", akOne, FunctionValue},
      {u"VAR", akOneOrMore, TFunctionHandlerList{FunctionVar}},
      {u"VARP", akOneOrMore, TFunctionHandlerList{FunctionVarP}},
      {u"WEEKDAY", akOneOrTwo, TFunctionHandlerList{FunctionWeekday}},
      {u"YEAR", akOne, FunctionYear},
      {u"YEN", akOneOrTwo, TFunctionHandlerList{FunctionYen}},
  }};
  // The span views the static array, so it stays valid for the program's life. The array's
  // declared size has to grow with each entry added, because more initializers than the size do
  // not compile.
  return kEntries;
}

namespace {

// The catalogue's names in an open-addressing table by a hash of their characters, so that a
// lookup compares one or two names instead of bisecting the whole catalogue.
class TNameTable {
 public:
  // Inserts every catalogue name by linear probing: start at the slot the hash's low ten bits
  // give, then step to the next slot, wrapping from 1023 to 0, until one with Index -1 turns up. A
  // name listed twice lands in a later slot and is never found, because lookups stop at the first
  // match.
  TNameTable() : FSlots(kSlots) {
    const std::span<const TFunctionCatalogueEntry> entries = FunctionCatalogue();
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::u16string_view name(entries[i].Name);
      // Masking with kSlots - 1 works as a modulo only because kSlots is a power of two; a hash of
      // 0x12345 gives slot 0x345.
      size_t slot = HashOf(name) & (kSlots - 1);
      while (FSlots[slot].Index >= 0) slot = (slot + 1) & (kSlots - 1);
      // The view borrows the catalogue's static name, so the slot holds no copy of its own.
      FSlots[slot] = TSlot{name, static_cast<int>(i)};
    }
  }
  // Probes from the name's home slot until it meets a free slot. Entries are never removed, so a
  // free slot proves the name absent and the answer is -1. The comparison is exact and
  // case-sensitive: "sum" does not find SUM.
  int IndexOf(std::u16string_view Name) const {
    for (size_t slot = HashOf(Name) & (kSlots - 1); FSlots[slot].Index >= 0; slot = (slot + 1) & (kSlots - 1)) {
      if (FSlots[slot].Name == Name) return FSlots[slot].Index;
    }
    return -1;
  }

 private:
  // Index -1 marks a free slot; its name is then empty and is never compared, because probing
  // stops there.
  struct TSlot {
    std::u16string_view Name;
    int Index = -1;
  };
  // Over four times the catalogue, so that most names find their slot at once.
  static constexpr size_t kSlots = 1024;
  static constexpr uint32_t kHashBasis = 2166136261U;
  static constexpr uint32_t kHashPrime = 16777619U;

  // Xors each UTF-16 unit into the running value and multiplies by the prime, wrapping modulo 2^32
  // as uint32_t arithmetic does, then widens the result to size_t for masking.
  static size_t HashOf(std::u16string_view Name) {
    uint32_t hash = kHashBasis;
    for (const char16_t c : Name) hash = (hash ^ c) * kHashPrime;
    return hash;
  }

  // Holds kSlots slots, all free until the constructor fills one per catalogue entry. The
  // catalogue has to stay below kSlots names, or the constructor's probing finds no free slot.
  std::vector<TSlot> FSlots;
};

}  // namespace

// The table is a function-local static, built on the first call and shared by every later one; C++
// runs that construction once even when several threads call at the same time.
int BuiltInFunctionIndex(const WideString& Name) {
  static const TNameTable table;
  return table.IndexOf(Name);
}

// Any index of 0 or above is a match; -1 is the only miss.
bool IsBuiltInFunctionName(const WideString& Name) { return BuiltInFunctionIndex(Name) >= 0; }
