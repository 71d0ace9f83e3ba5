#pragma once
// The age divisions of one sex as the report matches runners' ages against them.
#include <exception>
#include <span>
#include <vector>

#include "platform/system/SysTypes.h"

struct TDivisionRow;

// The division rows' ages are read once for every runner. Rows without a begin age are left out;
// a row whose ages are not whole numbers ends the table, and matching any age against it then
// raises the conversion error that reading that row raised, naming the row on the "Divisions"
// page, its label and the age's column.
class TDivisionTable {
 public:
  // Sex names the block of the page the rows stand in: "Male" or "Female".
  TDivisionTable(std::span<const TDivisionRow> Rows, const char* Sex);
  // Divisions may overlap: the last matching row on the page wins; empty when none matches.
  AnsiString LabelOf(int Age) const;

 private:
  struct TDivision {
    int Begin;
    int End;
    AnsiString Label;
  };
  std::vector<TDivision> FDivisions;
  std::exception_ptr FUnreadableRow;
};
