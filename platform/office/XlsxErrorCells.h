#pragma once
// Error values in a written workbook. The file library writes no error cells: the writer writes
// each as a formula with the error's text as its result and lists it here; once the file is
// closed, each listed cell becomes an error cell (a constant loses the formula that named it), as
// spreadsheet programs write them, so that they read the error back and not a text.
#include <string>
#include <vector>

#include "platform/system/SysTypes.h"

struct TXlsxErrorCell {
  int Sheet = 1;          // from 1, in the workbook's order
  std::string Reference;  // "B3"
  bool Constant = false;  // an error value typed or loaded, not a formula's result
};

// The cells are marked in the workbook at Path; failures name the file FileName it becomes.
void MarkXlsxErrorCells(const AnsiString& Path, const AnsiString& FileName, const std::vector<TXlsxErrorCell>& Cells);
