#pragma once
// The rows of a race file written inside the save's transaction: a row whose texts differ is
// changed, a row the file lacks is added, and a row that holds the texts already is left alone,
// so that the file changes only where the race did.
#include <span>

#include "app/RaceTables.h"
#include "platform/system/SysTypes.h"

class TRaceDatabase;

class TRaceRowWriter {
 public:
  explicit TRaceRowWriter(TRaceDatabase& Database) : FDatabase(Database) {}

  // Row holds the texts of the table's columns: the first names the row. False when a failure
  // may have changed the file, which then ends the save. A statement the file refuses whole (a
  // table without a column, a row its rules refuse) changes nothing: the database keeps the
  // failure, and the other rows are still written.
  bool Write(const TRaceTable& Table, std::span<const AnsiString> Row);
  // Whether a row was changed or added.
  bool GetChangedAny() const { return FChangedAny; }

 private:
  TRaceDatabase& FDatabase;
  bool FChangedAny = false;
};
