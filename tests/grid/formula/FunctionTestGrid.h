#pragma once
// A fixture for the built-in function tests: cells are filled through the grid, and each
// formula is set into a cell of its own (J10) whose value or failure message is then read.
#include <gtest/gtest.h>

#include <string>

#include "FormulaTestSupport.h"
#include "grid/core/store/TabrixCell.h"

class FunctionTestGrid : public ::testing::Test {
 protected:
  FunctionTestGrid() : grid(nullptr) { PrepareSpreadsheet(grid); }

  void Put(const WideString& Name, const Variant& Value) { grid.CellByName(Name)->SetValue(Value); }
  void PutFormula(const WideString& Name, const WideString& Formula) { grid.CellByName(Name)->SetFormula(Formula); }

  // The formula's value in the result cell; a failed formula shows its message there.
  Variant Eval(const WideString& Formula) {
    TTabrixCell* cell = grid.CellByName(u"J10");
    cell->SetFormula(WideString());
    cell->SetFormula(Formula);
    failed = cell->ReadFError();
    return cell->GetValue();
  }
  // What a value shows, for failure messages: error values by their code.
  static std::string Shown(const Variant& Value) {
    return VarIsError(Value) ? "error value " + std::to_string(Value.ErrorCode()) : VarToStr(Value);
  }
  double Number(const WideString& Formula) {
    const Variant value = Eval(Formula);
    EXPECT_FALSE(failed) << Shown(value);
    EXPECT_FALSE(VarIsStr(value) || VarIsError(value)) << "not a number: " << Shown(value);
    return failed || VarIsError(value) ? -999999 : value.AsDouble();
  }
  std::string Text(const WideString& Formula) {
    const Variant value = Eval(Formula);
    EXPECT_FALSE(failed) << Shown(value);
    EXPECT_TRUE(VarIsStr(value)) << "not text: " << Shown(value);
    return VarIsError(value) ? "(error value)" : VarToStr(value);
  }
  bool IsError(const WideString& Formula, uint32_t Code) {
    const Variant value = Eval(Formula);
    return !failed && IsErrorValue(value, Code);
  }
  // The message of the failure, or "" when the formula has a value.
  std::string Failure(const WideString& Formula) {
    const Variant value = Eval(Formula);
    return failed ? Shown(value) : "";
  }

  TTabrix grid;
  bool failed = false;
};
