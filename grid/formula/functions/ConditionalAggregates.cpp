// SUMIF and COUNTIF: each cell of a range is tested against a criterion such as ">2", "<>x"
// or a plain value. The test is the class library's Variant comparison, not the formula
// operators' comparison, so a cell holding 5 meets the criterion text "=5". A boolean against a
// number (or a text that reads as one) counts 1 or 0, as in arithmetic, where the class library
// would make TRUE -1 or read the number as a boolean. A cell that cannot be compared with the
// criterion's value (a heading text against a number, an error value) is unequal to it: it meets
// "<>" and no other criterion. SUMIF adds no boolean, as SUM skips them in ranges.
#include "grid/formula/FunctionArguments.h"
#include "grid/formula/functions/SumFunctions.h"
#include "grid/formula/functions/ValueComparison.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/Exceptions.h"

namespace {

enum class TCriterionOperator { Equal, NotEqual, LessOrEqual, GreaterOrEqual, Less, Greater };

bool ReadsAsNumber(const Variant& Value) {
  if (VarType(Value) == varBoolean || VarIsError(Value)) return false;
  Variant number;
  return TryVariantChangeType(number, Value, varDouble);
}

// A boolean compared with a number is that number's 1 or 0; anything else stays as it is.
const Variant& AsComparedWith(const Variant& Value, const Variant& Other, Variant& Converted) {
  if (VarType(Value) != varBoolean || !ReadsAsNumber(Other)) return Value;
  Converted = Variant(Value.AsBoolean() ? 1 : 0);
  return Converted;
}

TVariantRelationship CompareWithCriterion(const Variant& Value, const Variant& Operand) {
  if (VarType(Value) != varBoolean && VarType(Operand) != varBoolean) return CompareFunctionValues(Value, Operand);
  Variant value;
  Variant operand;
  return CompareFunctionValues(AsComparedWith(Value, Operand, value), AsComparedWith(Operand, Value, operand));
}

struct TCriterion {
  TCriterionOperator Operator = TCriterionOperator::Equal;
  Variant Operand;

  bool IsMetBy(const Variant& Value) const {
    TVariantRelationship relation = vrNotEqual;
    try {
      relation = CompareWithCriterion(Value, Operand);
    } catch (const Exception&) {
      relation = vrNotEqual;
    }
    switch (Operator) {
      case TCriterionOperator::Equal: return relation == vrEqual;
      case TCriterionOperator::NotEqual: return relation != vrEqual;
      case TCriterionOperator::LessOrEqual: return relation == vrLessThan || relation == vrEqual;
      case TCriterionOperator::GreaterOrEqual: return relation == vrGreaterThan || relation == vrEqual;
      case TCriterionOperator::Less: return relation == vrLessThan;
      case TCriterionOperator::Greater: return relation == vrGreaterThan;
    }
    return false;
  }
};

// The operand after an operator prefix, untrimmed: a number when it reads as one, so that a cell is
// compared with it as a number (and a heading text is unequal to it instead of sorting among
// texts); else the text.
Variant OperandAfterPrefix(const WideString& Text) {
  const Variant text(Text);
  Variant number;
  return TryVariantChangeType(number, text, varDouble) ? number : text;
}

// An operator prefix is taken from the criterion's text; the rest is the operand. Without a prefix
// the criterion value itself is the operand, keeping its kind.
TCriterion ParseCriterion(const Variant& Argument) {
  Variant value;
  DerefArgument(Argument, value);
  const WideString text = value.AsWideString();
  struct TPrefix {
    const char16_t* Text;
    TCriterionOperator Operator;
  };
  // Two-character operators first, so that "<>" is not read as "<".
  static const TPrefix kPrefixes[] = {{u"<>", TCriterionOperator::NotEqual},
                                      {u"<=", TCriterionOperator::LessOrEqual},
                                      {u">=", TCriterionOperator::GreaterOrEqual},
                                      {u"=", TCriterionOperator::Equal},
                                      {u"<", TCriterionOperator::Less},
                                      {u">", TCriterionOperator::Greater}};
  for (const TPrefix& prefix : kPrefixes) {
    const WideString operatorText = prefix.Text;
    if (text.starts_with(operatorText)) return {prefix.Operator, OperandAfterPrefix(text.substr(operatorText.size()))};
  }
  return {TCriterionOperator::Equal, value};
}

}  // namespace

void FunctionSumIf(Variant& Arguments, Variant& Result) {
  const Variant& range = Arguments.GetElement(1);
  const TCriterion criterion = ParseCriterion(Arguments.GetElement(2));
  const Variant& sumRange = VarArrayHighBound(Arguments) == 3 ? Arguments.GetElement(3) : range;
  Variant sum(0);
  // The bounds of a single value given in place of a range raise.
  for (int j = VarArrayLowBound(range); j <= VarArrayHighBound(range); ++j) {
    const Variant& element = range.GetElement(j);
    if (VarIsEmpty(element) || !criterion.IsMetBy(element)) continue;
    // A sum range that is shorter, or no range at all, raises when a meeting cell is beyond it.
    const Variant& added = sumRange.GetElement(j);
    if (VarType(added) != varBoolean) sum = VarAdd(sum, added);
  }
  Result = sum;
}

void FunctionCountIf(Variant& Range, Variant& Criterion, Variant& Result) {
  int count = 0;
  if (!VarIsEmpty(Range)) {
    const TCriterion criterion = ParseCriterion(Criterion);
    for (int j = VarArrayLowBound(Range); j <= VarArrayHighBound(Range); ++j) {
      const Variant& element = Range.GetElement(j);
      if (!VarIsEmpty(element) && criterion.IsMetBy(element)) ++count;
    }
  }
  Result = Variant(count);
}
