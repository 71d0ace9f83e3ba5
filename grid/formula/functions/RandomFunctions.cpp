// RAND and RANDBETWEEN draw from the class library's process-wide generator, which the
// recalculation seeds per cell, so a pass repeats its numbers for the same seed.
#include <cmath>
#include <limits>

#include "grid/formula/functions/ArgumentNumbers.h"
#include "grid/formula/functions/MathFunctions.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/Random.h"

void FunctionRand(Variant& Result) { Result = Variant(Random()); }

void FunctionRandBetween(Variant& Low, Variant& High, Variant& Result) {
  double low, high;
  if (!ReadWholeNumber(Low, Result, low) || !ReadWholeNumber(High, Result, high)) return;
  if (low > high) {
    Result = ErrorValue(kErrorNum);
    return;
  }
  const long double lo = std::trunc(low), hi = std::trunc(high);
  // Random() is the new seed divided by 2^32, so this scales the seed onto the range.
  const long double drawn = lo + std::floor(static_cast<long double>(Random()) * (hi - lo + 1));
  if (drawn >= std::numeric_limits<int>::min() && drawn <= std::numeric_limits<int>::max()) {
    Result = Variant(static_cast<int>(drawn));
  } else {
    Result = Variant(static_cast<double>(drawn));
  }
}
