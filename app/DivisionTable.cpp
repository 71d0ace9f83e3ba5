/*
 * Builds one sex's age divisions from its rows on the "Divisions" page and finds the label for a
 * runner's age. The constructor reads each row once and skips a row whose begin age is empty. It
 * stops at the first row whose ages do not convert and keeps that error, so that LabelOf throws it
 * again for any age.
 */
#include "app/DivisionTable.h"

#include "app/Form1.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextConvert.h"

namespace {

// The age in the edit of the row's column, in whole years.
int AgeOf(const TEdit* Edit, const char* Column, const AnsiString& RowName) {
  try {
    return StrToInt(Edit->GetText());
  } catch (const EConvertError& error) {
    // The row's name goes first: "Divisions, Male row 3, \"Open\", Begin Age: " followed by the
    // conversion's own message.
    throw EConvertError(RowName + Column + ": " + error.Message);
  }
}

}  // namespace

TDivisionTable::TDivisionTable(std::span<const TDivisionRow> Rows, const char* Sex) {
  for (size_t i = 0; i < Rows.size(); ++i) {
    const TDivisionRow& row = Rows[i];
    if (row.BeginAge->GetText().empty()) continue;
    const AnsiString rowName = "Divisions, " + AnsiString(Sex) + " row " + IntToStr(static_cast<int>(i) + 1) + ", \"" +
                               row.Label->GetText() + "\", ";
    try {
      const int begin = AgeOf(row.BeginAge, "Begin Age", rowName);
      const int end = AgeOf(row.EndAge, "End Age", rowName);
      FDivisions.push_back({begin, end, row.Label->GetText()});
    } catch (const EConvertError&) {
      // Divisions read before this row are kept, but LabelOf never reaches them.
      FUnreadableRow = std::current_exception();
      return;
    }
  }
}

AnsiString TDivisionTable::LabelOf(int Age) const {
  if (FUnreadableRow) std::rethrow_exception(FUnreadableRow);
  AnsiString label;
  for (const TDivision& division : FDivisions) {
    // Both ends are inclusive. Age 40 matches rows 30–40 and 40–49, and the one further down the
    // page wins.
    if (division.End >= Age && division.Begin <= Age) label = division.Label;
  }
  return label;
}
