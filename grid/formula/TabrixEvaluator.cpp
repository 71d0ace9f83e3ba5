// The evaluator of the formula object: the precedence levels and the operators.
#include <utility>

#include "grid/formula/EvaluationNesting.h"
#include "grid/formula/FormulaComparison.h"
#include "grid/formula/FunctionArguments.h"
#include "grid/formula/TabrixExpression.h"
#include "grid/formula/functions/TextFunctions.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/FloatChecks.h"
#include "platform/system/TextConvert.h"
#include "platform/system/VariantOps.h"

namespace {

// These are the six comparison operators; ParseExpression applies at most one per level, after its
// additive chain.
bool IsComparison(TTabrixToken Token) {
  return Token == tokenEquality || Token == tokenLessThan || Token == tokenGreaterThan ||
         Token == tokenGreaterThanOrEqualTo || Token == tokenLessThanOrEqualTo || Token == tokenInequality;
}

// An empty formula result shows as the integer 0.
void ZeroIfEmpty(Variant& Value) {
  if (VarIsEmpty(Value)) Value = Variant(0);
}

// In arithmetic Empty is the integer 0, and a boolean 1 (TRUE) or 0 (FALSE), as SUM counts it.
void ToArithmeticOperand(Variant& Value) {
  // Only booleans and Empty are converted, so a string stays a string and the callers' VarIsStr
  // checks still catch it.
  if (VarType(Value) == varBoolean) {
    Value = Variant(Value.AsBoolean() ? 1 : 0);
  } else {
    ZeroIfEmpty(Value);
  }
}

}  // namespace

void TTabrixExpression::Evaluate(const WideString& Formula, TTabrixStoredCell* Origin, Variant& Result) {
  // An empty formula becomes a scan with nothing in it, which EvaluateScanned answers with Empty
  // rather than 0.
  EvaluateScanned(Formula.empty() ? TFormulaScan() : TFormulaScan{TScannedFormula::Scan(Formula)}, Origin, Result);
}

void TTabrixExpression::EvaluateScanned(TFormulaScan Formula, TTabrixStoredCell* Origin, Variant& Result) {
  // Result and the origin are set before the early return, so a missing scan leaves Result
  // Unassigned and FCell still names the origin.
  Result = Unassigned;
  FCell = Origin;
  if (!Formula.Scanned) return;
  FScanned = std::move(Formula.Scanned);
  // The shifts move every shifting reference of a formula scanned for another cell; ReferenceCol
  // and ReferenceRow add them.
  FColShift = Formula.ColShift;
  FRowShift = Formula.RowShift;
  FTokenIndex = 0;
  // Every parse level expects its first token already read, so the first one is fetched here.
  NextToken();
  ParseExpression();
  // Leftover tokens mean the text was not one expression: for "1 2" the parse stops at the second
  // number, which is not tokenEol.
  if (FToken != tokenEol || FOperands.size() != 1) RaiseExpressionError(eeInvalidExpression);
  Variant value;
  PopOperand(value);
  // The last operand may still be a range array, which is dereferenced to a value before Empty
  // becomes 0.
  DerefArgument(value, Result);
  ZeroIfEmpty(Result);
}

void TTabrixExpression::PopBinaryOperands(Variant& Left, Variant& Right) {
  // Right is popped first because it was pushed last: for 5-3 the stack holds 5, then 3.
  PopOperand(Right);
  PopOperand(Left);
  // Most operands are values already: only a reference needs its cell's value taken out.
  for (Variant* operand : {&Right, &Left}) {
    // References are pushed as arrays, so only array operands need dereferencing.
    if (!VarIsArray(*operand)) continue;
    Variant value;
    DerefArgument(*operand, value);
    *operand = std::move(value);
  }
}

void TTabrixExpression::ParseExpression() {
  TNestingLevel level(*this);
  ParseTerm();
  // The loop applies each operator as soon as its right term is parsed, giving left association:
  // 5-3-1 is (5-3)-1 = 1.
  while (FToken == tokenPlus || FToken == tokenMinus || FToken == tokenAnd) {
    const TTabrixToken op = FToken;
    NextToken();
    ParseTerm();
    ApplyAdditive(op);
  }
  // A comparison takes everything to its right, further comparisons included.
  if (IsComparison(FToken)) {
    const TTabrixToken op = FToken;
    NextToken();
    // The right side is a full recursive expression, so 1<2=TRUE reads as 1<(2=TRUE).
    ParseExpression();
    ApplyComparison(op);
  }
}

void TTabrixExpression::ApplyAdditive(TTabrixToken Operator) {
  Variant left;
  Variant right;
  PopBinaryOperands(left, right);
  // An error value passes through unchanged, with the left one winning when both sides hold one.
  if (VarIsError(left)) return PushOperand(left);
  if (VarIsError(right)) return PushOperand(right);
  Guarded([&] {
    if (Operator == tokenAnd) {
      // & joins the text forms of both sides and accepts any type: 1&2 gives the text "12".
      PushOperand(Variant(FormulaValueText(left) + FormulaValueText(right)));
    } else if (VarIsStr(left) || VarIsStr(right)) {
      // Any text operand to + or - gives #VALUE!, even one that looks like a number, such as "2".
      PushOperand(ErrorValue(kErrorValue));
    } else {
      ToArithmeticOperand(left);
      ToArithmeticOperand(right);
      // After conversion TRUE+1 is 1+1 = 2, and Empty-3 is 0-3 = -3.
      PushOperand(Operator == tokenPlus ? VarAdd(left, right) : VarSub(left, right));
    }
  });
}

void TTabrixExpression::ApplyComparison(TTabrixToken Operator) {
  Variant left;
  Variant right;
  PopBinaryOperands(left, right);
  if (VarIsError(left)) return PushOperand(left);
  if (VarIsError(right)) return PushOperand(right);
  Guarded([&] { PushOperand(Variant(CompareFormulaOperands(Operator, left, right))); });
}

void TTabrixExpression::ParseTerm() {
  ParsePower();
  while (FToken == tokenTimes || FToken == tokenDiv) {
    const TTabrixToken op = FToken;
    NextToken();
    ParsePower();
    ApplyMultiplicative(op);
  }
}

void TTabrixExpression::ApplyMultiplicative(TTabrixToken Operator) {
  Variant left;
  Variant right;
  PopBinaryOperands(left, right);
  if (VarIsError(left)) return PushOperand(left);
  if (VarIsError(right)) return PushOperand(right);
  // Conversion comes before the string check here, which still works because strings pass through
  // conversion unchanged.
  ToArithmeticOperand(left);
  ToArithmeticOperand(right);
  Guarded([&] {
    if (VarIsStr(left) || VarIsStr(right)) {
      PushOperand(ErrorValue(kErrorValue));
    } else if (Operator == tokenTimes) {
      PushOperand(VarMul(left, right));
    } else if (VarCompareValue(right, Variant(0)) == vrEqual) {
      PushOperand(ErrorValue(kErrorDiv0));
    } else {
      PushOperand(VarDiv(left, right));
    }
  });
}

void TTabrixExpression::ParsePower() {
  TNestingLevel level(*this);
  ParsePrimary();
  if (FToken == tokenPower) {
    NextToken();
    // Recursing before applying gives right association: 2^3^2 computes 3^2 first, then 2^9 = 512.
    ParsePower();
    ApplyPower();
  }
}

void TTabrixExpression::ApplyPower() {
  Variant base;
  Variant exponent;
  PopBinaryOperands(base, exponent);
  // Two empty operands give #NUM! before the error checks run, where Empty^Empty would otherwise
  // become 0^0.
  if (VarIsEmpty(base) && VarIsEmpty(exponent)) return PushOperand(ErrorValue(kErrorNum));
  if (VarIsError(base)) return PushOperand(base);
  if (VarIsError(exponent)) return PushOperand(exponent);
  ToArithmeticOperand(base);
  ToArithmeticOperand(exponent);
  Guarded([&] { PushOperand(Variant(CheckedPower(base.AsDouble(), exponent.AsDouble()))); });
}

void TTabrixExpression::ParsePrimary() {
  switch (FToken) {
    case tokenNum: ParseNumber(); break;
    case tokenString:
      PushOperand(Variant(ScannedText()));
      NextToken();
      break;
    case tokenIdent: ParseIdentifier(); break;
    case tokenLeftPar:
      NextToken();
      ParseExpression();
      // A missing closing parenthesis raises "Invalid expression" rather than the parenthesis
      // error code.
      if (FToken != tokenRightPar) RaiseExpressionError(eeInvalidExpression);
      NextToken();
      break;
    case tokenPlus:
    // Unary signs bind looser than ^ because ParseUnary parses a power operand: -2^2 is -(2^2) =
    // -4.
    case tokenMinus: ParseUnary(FToken); break;
    default: RaiseExpressionError(eeOperandExpected);
  }
}

void TTabrixExpression::ParseNumber() {
  // A number token the scan could not read as a number fails only when the evaluation reaches it.
  if (!FScannedToken->Resolved) RaiseExpressionError(eeFloatingPointNumber);
  PushOperand(Variant(FScannedToken->Number));
  NextToken();
}

void TTabrixExpression::ParseUnary(TTabrixToken Sign) {
  NextToken();
  ParsePower();
  // A unary plus leaves its operand alone, a range included.
  if (Sign == tokenPlus) return;
  Variant operand;
  Variant value;
  PopOperand(operand);
  // Negation dereferences a range first, so -A1 negates the cell's value.
  DerefArgument(operand, value);
  if (VarIsError(value)) return PushOperand(value);
  ToArithmeticOperand(value);
  Guarded([&] { PushOperand(VarNeg(value)); });
}
