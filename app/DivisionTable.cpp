#include "app/DivisionTable.h"

#include "app/Form1.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextConvert.h"

TDivisionTable::TDivisionTable(std::span<const TDivisionRow> Rows) {
  for (const TDivisionRow& row : Rows) {
    if (row.BeginAge->GetText().empty()) continue;
    try {
      const int begin = StrToInt(row.BeginAge->GetText());
      const int end = StrToInt(row.EndAge->GetText());
      FDivisions.push_back({begin, end, row.Label->GetText()});
    } catch (const EConvertError&) {
      FUnreadableRow = std::current_exception();
      return;
    }
  }
}

AnsiString TDivisionTable::LabelOf(int Age) const {
  if (FUnreadableRow) std::rethrow_exception(FUnreadableRow);
  AnsiString label;
  for (const TDivision& division : FDivisions) {
    if (division.End >= Age && division.Begin <= Age) label = division.Label;
  }
  return label;
}
