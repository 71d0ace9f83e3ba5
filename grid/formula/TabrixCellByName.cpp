/*
 * Maps an A1 name to its cell, raising an index error for unparsable names and shifting the
 * one-based numbers past the headings.
 */
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"

TTabrixCell* TTabrix::CellByName(const WideString& Name) {
  int col = 0;
  int row = 0;
  if (!IsA1Name(Name) || !ParseA1Name(Name, col, row)) RaiseIndexOutOfRange();
  const int headers = GetSpreadsheetHeaders();
  return GetAbsoluteCells(col - 1 + headers, row - 1 + headers);
}
