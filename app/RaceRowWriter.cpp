#include "app/RaceRowWriter.h"

#include <sqlite3.h>

#include "app/RaceDatabase.h"

namespace {

AnsiString Parameter(size_t Column) { return "?" + std::to_string(Column + 1); }

// "UPDATE t SET a=?2, b=?3 WHERE key=?1 AND (a IS NOT ?2 OR b IS NOT ?3)"
AnsiString UpdateOf(const TRaceTable& Table) {
  AnsiString set;
  AnsiString differs;
  for (size_t col = 1; col < Table.Columns.size(); ++col) {
    const AnsiString column = Table.Columns[col];
    set += (col == 1 ? "" : ", ") + column + "=" + Parameter(col);
    differs += (col == 1 ? "" : " OR ") + column + " IS NOT " + Parameter(col);
  }
  return AnsiString("UPDATE ") + Table.Name + " SET " + set + " WHERE " + Table.Columns[0] + "=?1 AND (" + differs +
         ")";
}

// "INSERT INTO t (key, a, b) SELECT ?1, ?2, ?3 WHERE NOT EXISTS (SELECT 1 FROM t WHERE key=?1)"
AnsiString InsertOf(const TRaceTable& Table) {
  AnsiString columns;
  AnsiString values;
  for (size_t col = 0; col < Table.Columns.size(); ++col) {
    columns += (col == 0 ? "" : ", ") + AnsiString(Table.Columns[col]);
    values += (col == 0 ? "" : ", ") + Parameter(col);
  }
  return AnsiString("INSERT INTO ") + Table.Name + " (" + columns + ") SELECT " + values +
         " WHERE NOT EXISTS (SELECT 1 FROM " + Table.Name + " WHERE " + Table.Columns[0] + "=?1)";
}

}  // namespace

bool TRaceRowWriter::Write(const TRaceTable& Table, std::span<const AnsiString> Row) {
  // An update that changes nothing finds the row holding the texts already, or no row.
  const bool written = FDatabase.Run(UpdateOf(Table), Row, Table.NumberedRows) &&
                       (FDatabase.GetChanges() > 0 || FDatabase.Run(InsertOf(Table), Row, Table.NumberedRows));
  if (written) {
    FChangedAny = FChangedAny || FDatabase.GetChanges() > 0;
    return true;
  }
  // The library refuses a statement it cannot prepare, or one that breaks the table's rules,
  // before anything of it reaches the file; any other failure may have reached it.
  const int failure = FDatabase.GetLastErrorCode() & 0xFF;
  return (failure == SQLITE_ERROR || failure == SQLITE_CONSTRAINT) && FDatabase.InTransaction();
}
