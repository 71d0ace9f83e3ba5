#pragma once
// Helpers shared by the formula tests: evaluating a formula text on a grid and reading the
// message of the expression error it raises.
#include <string>

#include "grid/core/Tabrix.h"
#include "grid/formula/TabrixExpression.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Variant.h"

// A grid of 10 columns and 10 rows with spreadsheet formulas on and no headings.
inline void PrepareSpreadsheet(TTabrix& Grid) {
  Grid.SetColCount(10);
  Grid.SetRowCount(10);
  Grid.SetSpreadsheetEnabled(true);
}

inline Variant Evaluate(TTabrix& Grid, const WideString& Formula) {
  TTabrixExpression expression(&Grid);
  Variant result;
  expression.Evaluate(Formula, nullptr, result);
  return result;
}

// The message of the failure, or "" when the formula evaluates.
inline std::string FailureOf(TTabrix& Grid, const WideString& Formula) {
  try {
    Evaluate(Grid, Formula);
  } catch (const Exception& e) {
    return e.Message;
  }
  return "";
}

inline bool IsErrorValue(const Variant& Value, uint32_t Code) {
  uint32_t actual = 0;
  return VarIsError(Value, actual) && actual == Code;
}
