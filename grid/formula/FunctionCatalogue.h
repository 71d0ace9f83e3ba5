#pragma once
// The built-in functions a formula may call, in ascending byte order of their names: the order
// the function table is registered in and searched by.
#include <cstdint>
#include <span>
#include <string_view>

#include "grid/formula/TabrixFunction.h"

struct TFunctionCatalogueEntry {
  const char16_t* Name;
  TArgumentKind ArgumentKind;
  TTabrixFunctionHandler Handler;
};

std::span<const TFunctionCatalogueEntry> FunctionCatalogue();

// Byte-wise, case-sensitive bisection over a name-ordered table: the index of Name, or -1.
// NameAt(i) gives the i-th name. A shorter name sorts first when it begins the longer one.
template <typename NameAtFn>
int FindNameInOrderedTable(const WideString& Name, int Count, NameAtFn NameAt) {
  int low = 0;
  int high = Count - 1;
  int found = -1;
  while (low <= high) {
    const int mid = (low + high) / 2;
    // Compared in place: a copy of each name probed would cost an allocation for most names.
    const int order = std::u16string_view(NameAt(mid)).compare(Name);
    if (order < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (order == 0) found = mid;
    }
  }
  return found;
}

// The index of the built-in function the text, exactly as written, names, or -1; it is asked of
// every identifier of every formula scanned.
int BuiltInFunctionIndex(const WideString& Name);

// True when the text, exactly as written, names a built-in function. Formula rewriting uses it
// so that a function name of cell-name form (LOG10, ATAN2) is never taken for a reference.
bool IsBuiltInFunctionName(const WideString& Name);
