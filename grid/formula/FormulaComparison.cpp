#include "grid/formula/FormulaComparison.h"

#include "platform/system/TextEncoding.h"
#include "platform/system/VariantOps.h"

namespace {

bool IsZeroNumber(const Variant& Value) {
  return !VarIsStr(Value) && !VarIsEmpty(Value) && VarCompareValue(Value, Variant(0)) == vrEqual;
}

bool IsEmptyText(const Variant& Value) { return VarIsStr(Value) && VarToWideStr(Value).empty(); }

bool IsBlankLike(const Variant& Value) { return VarIsEmpty(Value) || IsZeroNumber(Value) || IsEmptyText(Value); }

// Ordinal order of the 8-bit forms; the shorter text first when it begins the longer one.
TVariantRelationship CompareTexts(const Variant& Left, const Variant& Right) {
  const int order = VarToStr(Left).compare(VarToStr(Right));
  if (order == 0) return vrEqual;
  return order < 0 ? vrLessThan : vrGreaterThan;
}

bool Holds(TTabrixToken Operator, TVariantRelationship Relation) {
  switch (Operator) {
    case tokenEquality: return Relation == vrEqual;
    case tokenLessThan: return Relation == vrLessThan;
    case tokenGreaterThan: return Relation == vrGreaterThan;
    case tokenGreaterThanOrEqualTo: return Relation == vrEqual || Relation == vrGreaterThan;
    case tokenLessThanOrEqualTo: return Relation == vrEqual || Relation == vrLessThan;
    default: return Relation != vrEqual;
  }
}

bool CompareWithEmptyLeft(TTabrixToken Operator, const Variant& Right) {
  switch (Operator) {
    case tokenEquality: return IsBlankLike(Right);
    case tokenLessThan: return !IsBlankLike(Right);
    case tokenGreaterThan: return false;
    case tokenGreaterThanOrEqualTo: return IsBlankLike(Right);
    case tokenLessThanOrEqualTo: return true;
    default: return !IsBlankLike(Right);
  }
}

bool CompareWithEmptyRight(TTabrixToken Operator, const Variant& Left) {
  switch (Operator) {
    case tokenEquality: return IsBlankLike(Left);
    case tokenLessThan: return false;
    case tokenGreaterThan: return !IsBlankLike(Left);
    case tokenGreaterThanOrEqualTo: return true;
    case tokenLessThanOrEqualTo: return IsBlankLike(Left);
    default: return !IsBlankLike(Left);
  }
}

// Exactly one operand is text; texts sort after everything else.
bool CompareTextWithNonText(TTabrixToken Operator, bool LeftIsText) {
  switch (Operator) {
    case tokenEquality: return false;
    case tokenLessThan:
    case tokenLessThanOrEqualTo: return !LeftIsText;
    case tokenGreaterThan:
    case tokenGreaterThanOrEqualTo: return LeftIsText;
    default: return true;
  }
}

}  // namespace

bool CompareFormulaOperands(TTabrixToken Operator, const Variant& Left, const Variant& Right) {
  if (VarIsEmpty(Left)) return CompareWithEmptyLeft(Operator, Right);
  if (VarIsEmpty(Right)) return CompareWithEmptyRight(Operator, Left);
  const bool leftIsText = VarIsStr(Left);
  if (leftIsText != VarIsStr(Right)) return CompareTextWithNonText(Operator, leftIsText);
  return Holds(Operator, leftIsText ? CompareTexts(Left, Right) : VarCompareValue(Left, Right));
}
