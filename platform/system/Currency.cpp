#include "platform/system/Currency.h"

#include <cmath>
#include <limits>

Currency Currency::FromDouble(double Value) { return Currency{static_cast<int64_t>(std::nearbyint(Value * Scale))}; }

bool CurrencyFitsDouble(double Value) {
  // 922337203685477.5807 is the largest currency; the bound is kept below 2^63 after scaling.
  return std::isfinite(Value) &&
         std::fabs(Value * Currency::Scale) < static_cast<double>(std::numeric_limits<int64_t>::max());
}
