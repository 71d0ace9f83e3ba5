/*
 * Makes and tests error values through the variant's error type, picks alignment from the variant
 * type alone, upper-cases formula text and sorts doubles by partitioning around a middle pivot.
 */
#include "grid/model/TabrixValues.h"

#include <utility>

bool VarIsError(const Variant& Value, uint32_t& Code) {
  if (VarType(Value) != varError) return false;
  Code = Value.ErrorCode();
  return true;
}

Variant ErrorValue(uint32_t Code) { return VarAsError(Code); }

TAlignment DefaultValueAlignment(const Variant& Value) {
  const uint16_t type = VarType(Value);
  if (type == varEmpty || type == varNull) return taLeftJustify;
  if (type == varBoolean || type == varError) return taCenter;
  return taRightJustify;
}

WideString UpperCaseOutsideQuotes(const WideString& Text) {
  WideString result = Text;
  bool inside = false;
  for (WideChar& c : result) {
    if (c == u'"') {
      // The quote mark itself stays as it is, and an unclosed quote leaves the rest of the text
      // unchanged.
      inside = !inside;
    } else if (!inside && c >= u'a' && c <= u'z') {
      c = static_cast<WideChar>(c - u'a' + u'A');
    }
  }
  return result;
}

void QuickSortDoubles(std::vector<double>& Values, int First, int Last) {
  while (First < Last) {
    const double pivot = Values[(First + Last) / 2];
    int i = First;
    int j = Last;
    while (i <= j) {
      while (Values[i] < pivot) ++i;
      while (Values[j] > pivot) --j;
      if (i <= j) {
        std::swap(Values[i], Values[j]);
        ++i;
        --j;
      }
    }
    // Recurses into the left part only and loops on the right part, so each pass works on a
    // shrinking range.
    if (First < j) QuickSortDoubles(Values, First, j);
    First = i;
  }
}
