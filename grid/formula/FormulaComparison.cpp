/*
 * Formula comparisons are decided in three stages. An Empty operand is settled by whether the
 * other operand is blank-like, operands of different kinds by the rank of their kinds, and
 * operands of one kind by text, boolean or numeric order. Each stage but the first yields a
 * relationship, and Holds turns it into the operator's answer.
 */
#include "grid/formula/FormulaComparison.h"

#include "platform/system/TextEncoding.h"
#include "platform/system/VariantOps.h"

namespace {

// Strings are kept out, so the text "0" is not blank-like; only a non-text value comparing equal
// to 0 counts.
bool IsZeroNumber(const Variant& Value) {
  return !VarIsStr(Value) && !VarIsEmpty(Value) && VarCompareValue(Value, Variant(0)) == vrEqual;
}

bool IsEmptyText(const Variant& Value) { return VarIsStr(Value) && VarToWideStr(Value).empty(); }

bool IsBlankLike(const Variant& Value) { return VarIsEmpty(Value) || IsZeroNumber(Value) || IsEmptyText(Value); }

// Ordinal order of the 8-bit forms; the shorter text first when it begins the longer one.
TVariantRelationship CompareTexts(const Variant& Left, const Variant& Right) {
  // For example, "AB" comes before "ABC", and "B" comes after "ABC".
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
    // By the header's precondition that Operator is one of the six comparisons, the default case
    // is inequality.
    default: return Relation != vrEqual;
  }
}

// Empty on the left sits below every value that is not blank-like and equals every blank-like one.
// So Empty < -3 is true, Empty = "" is true, and Empty <= anything is true.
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

// This mirrors the left-hand table. So "abc" > Empty is true, Empty < 0 is false, and x >= Empty
// always holds.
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

// The order of kinds: numbers (dates among them) first, then texts, then booleans.
enum TKindRank { krNumber, krText, krBoolean };

TKindRank RankOf(const Variant& Value) {
  // Booleans are tested before texts; every other kind, dates included, ranks as a number.
  if (VarType(Value) == varBoolean) return krBoolean;
  return VarIsStr(Value) ? krText : krNumber;
}

TVariantRelationship CompareRanks(TKindRank Left, TKindRank Right) {
  if (Left == Right) return vrEqual;
  return Left < Right ? vrLessThan : vrGreaterThan;
}

// FALSE before TRUE.
TVariantRelationship CompareBooleans(const Variant& Left, const Variant& Right) {
  const bool left = Left.AsBoolean();
  if (left == Right.AsBoolean()) return vrEqual;
  return left ? vrGreaterThan : vrLessThan;
}

}  // namespace

bool CompareFormulaOperands(TTabrixToken Operator, const Variant& Left, const Variant& Right) {
  // Left is checked first, so Empty against Empty uses the left-hand table: =, <= and >= hold,
  // while <, > and <> do not.
  if (VarIsEmpty(Left)) return CompareWithEmptyLeft(Operator, Right);
  if (VarIsEmpty(Right)) return CompareWithEmptyRight(Operator, Left);
  const TKindRank leftRank = RankOf(Left);
  const TKindRank rightRank = RankOf(Right);
  // When the kinds differ, only their ranks decide: 5 < "a" and "a" < TRUE are both true whatever
  // the values.
  if (leftRank != rightRank) return Holds(Operator, CompareRanks(leftRank, rightRank));
  switch (leftRank) {
    case krText: return Holds(Operator, CompareTexts(Left, Right));
    case krBoolean: return Holds(Operator, CompareBooleans(Left, Right));
    case krNumber: break;
  }
  // Two numbers fall through to the platform's Variant comparison.
  return Holds(Operator, VarCompareValue(Left, Right));
}
