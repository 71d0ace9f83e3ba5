/*
 * Compares two values with the Variant comparison and raises on an error value. When either side
 * is a date, a text on the other side is first read as a date.
 */
#include "grid/formula/functions/ValueComparison.h"

#include "platform/system/Exceptions.h"

namespace {

Variant AsDateWhenText(const Variant& Value) { return VarIsStr(Value) ? VarFromDateTime(Value.AsDateTime()) : Value; }

}  // namespace

TVariantRelationship CompareFunctionValues(const Variant& A, const Variant& B) {
  if (VarIsError(A) || VarIsError(B)) throw EVariantInvalidOpError("Invalid variant operation");
  if (VarType(A) == varDate) return VarCompareValue(A, AsDateWhenText(B));
  if (VarType(B) == varDate) return VarCompareValue(AsDateWhenText(A), B);
  return VarCompareValue(A, B);
}
