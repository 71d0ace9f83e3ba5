#include "grid/formula/functions/StatisticalFunctions.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/ArgumentNumbers.h"
#include "grid/formula/functions/ValueComparison.h"
#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/FloatChecks.h"
#include "platform/system/VariantOps.h"

namespace {

enum TEntryKind { ekEmpty, ekError, ekText, ekBoolean, ekNumeric };

TEntryKind KindOf(const Variant& Entry) {
  if (VarIsEmpty(Entry)) return ekEmpty;
  if (VarIsError(Entry)) return ekError;
  if (VarIsStr(Entry)) return ekText;
  if (VarType(Entry) == varBoolean) return ekBoolean;
  return ekNumeric;
}

// Visits every entry of the argument list: the elements of a range one by one, any other
// argument as one entry. Visit(entry, inRange) answers false to stop the walk.
template <typename Visit>
void WalkEntries(const Variant& Arguments, Visit visit) {
  for (int i = 1; i <= VarArrayHighBound(Arguments); ++i) {
    const Variant& argument = Arguments.GetElement(i);
    if (!VarIsArray(argument)) {
      if (!visit(argument, false)) return;
      continue;
    }
    for (int j = VarArrayLowBound(argument); j <= VarArrayHighBound(argument); ++j) {
      if (!visit(argument.GetElement(j), true)) return;
    }
  }
}

// Walks the values the function takes, handing each to Take. Numbers are always taken; a text
// or boolean only when TextAndBooleansAlone is set and it stands alone, a boolean then as 1 or
// 0. The first error value stops the walk: it becomes the result and the answer is false.
template <typename Take>
bool WalkTakenValues(const Variant& Arguments, bool TextAndBooleansAlone, Variant& Result, Take take) {
  bool stopped = false;
  WalkEntries(Arguments, [&](const Variant& entry, bool inRange) {
    switch (KindOf(entry)) {
      case ekError:
        Result = entry;
        stopped = true;
        return false;
      case ekNumeric: take(entry); break;
      case ekText:
        if (TextAndBooleansAlone && !inRange) take(entry);
        break;
      case ekBoolean:
        if (TextAndBooleansAlone && !inRange) take(Variant(entry.AsBoolean() ? 1 : 0));
        break;
      case ekEmpty: break;
    }
    return true;
  });
  return !stopped;
}

// The numbers of the list as doubles, in walking order; false with the first error value as
// the result.
bool CollectNumbers(const Variant& Arguments, std::vector<double>& Values, Variant& Result) {
  return WalkTakenValues(Arguments, false, Result, [&](const Variant& value) { Values.push_back(value.AsDouble()); });
}

// The best value by Better (strictly, so the first of equal values stays); Empty gives 0.
template <typename Better>
void Extreme(const Variant& Arguments, Variant& Result, Better better) {
  Result = Unassigned;
  Variant best;
  if (!WalkTakenValues(Arguments, true, Result, [&](const Variant& value) {
        if (VarIsEmpty(best) || better(value, best)) best = value;
      }))
    return;
  Result = VarIsEmpty(best) ? Variant(0) : best;
}

// The values' deviations from their mean, in extended precision, taken in two passes over the
// values less the first of them: values with a large common part (numbers near 1e9, times of day)
// keep their digits, and values that are all equal deviate by exactly 0.
struct TDeviations {
  long double Mean = 0;
  std::vector<long double> Of;
};

TDeviations DeviationsFromMean(const std::vector<double>& Values) {
  TDeviations deviations;
  if (Values.empty()) return deviations;
  const long double base = Values.front();
  long double sum = 0;
  for (double value : Values) sum += value - base;
  const long double offset = sum / static_cast<long double>(Values.size());
  deviations.Mean = base + offset;
  deviations.Of.reserve(Values.size());
  for (double value : Values) deviations.Of.push_back(value - base - offset);
  return deviations;
}

long double SumOfProducts(const std::vector<long double>& A, const std::vector<long double>& B) {
  long double sum = 0;
  for (size_t i = 0; i < A.size(); ++i) sum += A[i] * B[i];
  return sum;
}

// The total squared deviation of the list and the number of values.
bool TotalDeviation(const Variant& Arguments, long double& Total, int& Count, Variant& Result) {
  std::vector<double> values;
  if (!CollectNumbers(Arguments, values, Result)) return false;
  const TDeviations deviations = DeviationsFromMean(values);
  Count = static_cast<int>(values.size());
  Total = SumOfProducts(deviations.Of, deviations.Of);
  return true;
}

// Variance with the divisor Count - Correction; too few values give #DIV/0!.
void Variance(const Variant& Arguments, int Correction, bool SquareRoot, Variant& Result) {
  Result = Unassigned;
  long double total = 0;
  int count = 0;
  if (!TotalDeviation(Arguments, total, count, Result)) return;
  if (count - Correction < 1) {
    Result = ErrorValue(kErrorDiv0);
    return;
  }
  // Only storing the extended result as a double can overflow.
  const long double variance = total / (count - Correction);
  Result = Variant(StoreExtended(SquareRoot ? std::sqrt(variance) : variance));
}

// The numbers of a range, sorted ascending; blank cells, texts, booleans and error values are
// left out.
std::vector<double> SortedRangeNumbers(const Variant& Range) {
  std::vector<double> values;
  for (int i = VarArrayLowBound(Range); i <= VarArrayHighBound(Range); ++i) {
    const Variant& element = Range.GetElement(i);
    if (KindOf(element) == ekNumeric) values.push_back(element.AsDouble());
  }
  if (!values.empty()) QuickSortDoubles(values, 0, static_cast<int>(values.size()) - 1);
  return values;
}

// The k-th value from the low end (FromTop false) or the high end of the range.
void RankedValue(const Variant& Range, const Variant& K, bool FromTop, Variant& Result) {
  Result = Unassigned;
  const std::vector<double> values = SortedRangeNumbers(Range);
  const int count = static_cast<int>(values.size());
  if (count == 0) {
    Result = ErrorValue(kErrorNum);
    return;
  }
  Variant rank;
  DerefArgument(K, rank);
  const int k = rank.AsInteger();
  if (k < 1 || k > count) {
    Result = ErrorValue(kErrorNum);
    return;
  }
  Result = Variant(values[FromTop ? count - k : k - 1]);
}

using TPairs = std::vector<std::pair<Variant, Variant>>;

// The pairs of two ranges that are both numbers. Ranges of different sizes give #N/A; an error
// value on either side (the first range's first) stops; no pair at all gives #DIV/0!.
bool CollectPairs(const Variant& First, const Variant& Second, TPairs& Pairs, Variant& Result) {
  Result = Unassigned;
  const int high = VarArrayHighBound(First);
  if (high != VarArrayHighBound(Second)) {
    Result = ErrorValue(kErrorNA);
    return false;
  }
  for (int i = VarArrayLowBound(First); i <= high; ++i) {
    const Variant& a = First.GetElement(i);
    const Variant& b = Second.GetElement(i);
    for (const Variant* side : {&a, &b}) {
      if (VarIsError(*side)) {
        Result = *side;
        return false;
      }
    }
    if (KindOf(a) == ekNumeric && KindOf(b) == ekNumeric) Pairs.emplace_back(a, b);
  }
  if (Pairs.empty()) {
    Result = ErrorValue(kErrorDiv0);
    return false;
  }
  return true;
}

// The least-squares line of y on x, from the deviations of both from their means.
struct TLeastSquares {
  long double Slope = 0;
  long double Intercept = 0;
};

// False when the pairs give no line: the result is then #N/A, an error value of the data, or
// #DIV/0! for no pair or x without spread.
bool LeastSquares(const Variant& KnownY, const Variant& KnownX, TLeastSquares& Line, Variant& Result) {
  TPairs pairs;
  if (!CollectPairs(KnownY, KnownX, pairs, Result)) return false;
  std::vector<double> ys;
  std::vector<double> xs;
  for (const auto& [y, x] : pairs) {
    ys.push_back(y.AsDouble());
    xs.push_back(x.AsDouble());
  }
  const TDeviations dy = DeviationsFromMean(ys);
  const TDeviations dx = DeviationsFromMean(xs);
  const long double spread = SumOfProducts(dx.Of, dx.Of);
  if (spread == 0) {
    Result = ErrorValue(kErrorDiv0);
    return false;
  }
  Line.Slope = SumOfProducts(dx.Of, dy.Of) / spread;
  Line.Intercept = dy.Mean - Line.Slope * dx.Mean;
  return true;
}

// The sums of the products of the deviations from the means: a with b, a with a, b with b.
struct TDeviationSums {
  double Count = 0;
  double AB = 0;
  double AA = 0;
  double BB = 0;
};

// The sums of squares only when Spreads is set: a covariance whose data have squares beyond the
// double range still has a result.
bool DeviationSums(const Variant& First, const Variant& Second, bool Spreads, TDeviationSums& Sums, Variant& Result) {
  TPairs pairs;
  if (!CollectPairs(First, Second, pairs, Result)) return false;
  double sumA = 0, sumB = 0;
  for (const auto& [a, b] : pairs) {
    sumA = CheckedAdd(sumA, a.AsDouble());
    sumB = CheckedAdd(sumB, b.AsDouble());
  }
  Sums.Count = static_cast<double>(pairs.size());
  const double meanA = sumA / Sums.Count;
  const double meanB = sumB / Sums.Count;
  for (const auto& [a, b] : pairs) {
    const double da = CheckedSubtract(a.AsDouble(), meanA);
    const double db = CheckedSubtract(b.AsDouble(), meanB);
    Sums.AB = CheckedAdd(Sums.AB, CheckedMultiply(da, db));
    if (!Spreads) continue;
    Sums.AA = CheckedAdd(Sums.AA, CheckedMultiply(da, da));
    Sums.BB = CheckedAdd(Sums.BB, CheckedMultiply(db, db));
  }
  return true;
}

}  // namespace

void FunctionAverage(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  Variant sum;
  int count = 0;
  if (!WalkTakenValues(Arguments, true, Result, [&](const Variant& value) {
        sum = count == 0 ? value : sum + value;
        ++count;
      }))
    return;
  Result = count == 0 ? ErrorValue(kErrorDiv0) : sum / Variant(count);
}

void FunctionCount(Variant& Arguments, Variant& Result) {
  int count = 0;
  WalkEntries(Arguments, [&](const Variant& entry, bool inRange) {
    switch (KindOf(entry)) {
      case ekNumeric: ++count; break;
      case ekBoolean:
        if (!inRange) ++count;
        break;
      case ekText:
        if (!inRange) {
          Variant converted;
          if (TryVariantChangeType(converted, entry, varDouble) || TryVariantChangeType(converted, entry, varDate))
            ++count;
        }
        break;
      default: break;
    }
    return true;
  });
  Result = Variant(count);
}

void FunctionCountA(Variant& Arguments, Variant& Result) {
  int count = 0;
  WalkEntries(Arguments, [&](const Variant& entry, bool) {
    if (!VarIsEmpty(entry)) ++count;
    return true;
  });
  Result = Variant(count);
}

void FunctionMax(Variant& Arguments, Variant& Result) {
  Extreme(Arguments, Result, [](const Variant& value, const Variant& best) {
    return CompareFunctionValues(value, best) == vrGreaterThan;
  });
}

void FunctionMin(Variant& Arguments, Variant& Result) {
  Extreme(Arguments, Result,
          [](const Variant& value, const Variant& best) { return CompareFunctionValues(value, best) == vrLessThan; });
}

void FunctionMedian(Variant& Arguments, Variant& Result) {
  Result = Unassigned;
  std::vector<double> values;
  if (!CollectNumbers(Arguments, values, Result)) return;
  const int count = static_cast<int>(values.size());
  if (count == 0) {
    Result = ErrorValue(kErrorNum);
    return;
  }
  QuickSortDoubles(values, 0, count - 1);
  const int middle = count / 2;
  Result = Variant(count % 2 == 1 ? values[middle] : CheckedAdd(values[middle - 1], values[middle]) / 2);
}

void FunctionStDev(Variant& Arguments, Variant& Result) { Variance(Arguments, 1, true, Result); }

void FunctionStDevP(Variant& Arguments, Variant& Result) { Variance(Arguments, 0, true, Result); }

void FunctionVar(Variant& Arguments, Variant& Result) { Variance(Arguments, 1, false, Result); }

void FunctionVarP(Variant& Arguments, Variant& Result) { Variance(Arguments, 0, false, Result); }

void FunctionLarge(Variant& Range, Variant& K, Variant& Result) { RankedValue(Range, K, true, Result); }

void FunctionSmall(Variant& Range, Variant& K, Variant& Result) { RankedValue(Range, K, false, Result); }

void FunctionSlope(Variant& KnownY, Variant& KnownX, Variant& Result) {
  TLeastSquares line;
  if (LeastSquares(KnownY, KnownX, line, Result)) Result = ExtendedResult(line.Slope);
}

void FunctionIntercept(Variant& KnownY, Variant& KnownX, Variant& Result) {
  TLeastSquares line;
  if (LeastSquares(KnownY, KnownX, line, Result)) Result = ExtendedResult(line.Intercept);
}

void FunctionCovar(Variant& Range1, Variant& Range2, Variant& Result) {
  TDeviationSums sums;
  if (DeviationSums(Range1, Range2, false, sums, Result)) Result = Variant(CheckedDivide(sums.AB, sums.Count));
}

void FunctionCorrel(Variant& Range1, Variant& Range2, Variant& Result) {
  TDeviationSums sums;
  if (!DeviationSums(Range1, Range2, true, sums, Result)) return;
  if (sums.AA == 0 || sums.BB == 0) {
    Result = ErrorValue(kErrorDiv0);
    return;
  }
  const double n = sums.Count;
  const double spread = CheckedSqrt(CheckedMultiply(sums.AA / n, sums.BB / n));
  Result = Variant(CheckedDivide(sums.AB / n, spread));
}
