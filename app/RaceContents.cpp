// Reading a race file for Open Race: the check that it is one, and the loading of its tables'
// rows into memory.
#include "app/RaceContents.h"

#include <algorithm>
#include <span>
#include <vector>

#include "app/RaceDatabase.h"
#include "app/RaceTables.h"
#include "app/SaveProblem.h"
#include "platform/system/TextConvert.h"

namespace {

// A table Open Race reads, with the columns it needs (a file may hold more of either) and the
// callback that takes its rows.
struct TTableReading {
  const TRaceTable& Table;
  void (*Load)(TRaceContents& Contents, std::span<const AnsiString> Values);
};

// The whole text as a decimal row number, or -1.
int RowNumberOf(const AnsiString& Text) {
  if (Text.empty() || Text.size() > 9) return -1;
  int value = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The number 1 to Highest that Text writes exactly ("01" is none of them), or 0.
int ExactNumber(const AnsiString& Text, int Highest) {
  const int number = RowNumberOf(Text);
  return number >= 1 && number <= Highest && std::to_string(number) == Text ? number : 0;
}

void LoadRunnersCallback(TRaceContents& Contents, std::span<const AnsiString> Values) {
  const int row = RowNumberOf(Values[0]);
  if (row < 1) return;
  Contents.Runners[row].assign(Values.begin() + 1, Values.end());
}

void LoadHtmlCallback(TRaceContents& Contents, std::span<const AnsiString> Values) {
  if (Values[0] == "header") Contents.Header = Values[1];
  if (Values[0] == "footer") Contents.Footer = Values[1];
}

void LoadDivisionsCallback(TRaceContents& Contents, std::span<const AnsiString> Values) {
  constexpr int kDivisions = 32;
  if (const int index = ExactNumber(Values[0], kDivisions))
    Contents.Divisions[index] = {Values[1], Values[2], Values[3]};
}

void LoadRaceInfoCallback(TRaceContents& Contents, std::span<const AnsiString> Values) {
  if (const int race = ExactNumber(Values[0], kRaceCount)) {
    Contents.Races[race - 1] = TRaceContents::TRace{Values[1] == "Y", Values[2], Values[3]};
  }
}

const TTableReading kRaceTables[] = {
    {kRunnersTable, LoadRunnersCallback},
    {kHtmlTable, LoadHtmlCallback},
    {kDivisionsTable, LoadDivisionsCallback},
    {kRaceInfoTable, LoadRaceInfoCallback},
};

AnsiString Quoted(const AnsiString& Name) { return "\"" + Name + "\""; }

constexpr const char* kOpenAgain = "open the race again";

// What a table with the Present columns lacks for Open Race to read it; "" when nothing.
AnsiString TableFault(const TRaceTable& Table, const std::vector<AnsiString>& Present) {
  if (Present.empty()) return "it has no table " + Quoted(Table.Name);
  AnsiString missing;
  int count = 0;
  for (const char* column : Table.Columns) {
    if (std::find(Present.begin(), Present.end(), column) != Present.end()) continue;
    missing += (count++ == 0 ? "" : ", ") + Quoted(column);
  }
  if (count == 0) return "";
  return "its table " + Quoted(Table.Name) + (count == 1 ? " has no column " : " has no columns ") + missing;
}

// The table's columns by name, in the order the load callback takes them.
AnsiString SelectOf(const TRaceTable& Table) {
  AnsiString sql = "SELECT ";
  for (const char* column : Table.Columns) sql += (column == Table.Columns.front() ? "" : ", ") + AnsiString(column);
  return sql + " FROM " + Table.Name;
}

}  // namespace

namespace {

// Checks that the open file holds the four tables with the columns Open Race reads. Returns what
// is wrong, for "... is not a race file: " or "... could not be read: " as NotARaceFile says.
AnsiString TablesFault(TRaceDatabase& Database, bool& NotARaceFile) {
  for (const TTableReading& reading : kRaceTables) {
    std::vector<AnsiString> columnNames;
    // SQLite matches column names without regard to ASCII case.
    if (!Database.Select("SELECT name FROM pragma_table_info('" + AnsiString(reading.Table.Name) + "')",
                         [&](std::span<const AnsiString> Values) { columnNames.push_back(LowerCase(Values[0])); })) {
      NotARaceFile = false;
      return Database.GetLastError();
    }
    const AnsiString fault = TableFault(reading.Table, columnNames);
    if (!fault.empty()) {
      NotARaceFile = true;
      return fault;
    }
  }
  return "";
}

// Reads the rows of the open race file at Path. Returns why they could not be read, naming the
// file and what to do again once another program that holds it is closed; "" when all were read.
AnsiString RowsFault(const AnsiString& Path, TRaceDatabase& Database, TRaceContents& Contents, const char* TryAgain) {
  const AnsiString table = ReadRaceRows(Database, Contents);
  if (table.empty()) return "";
  const AnsiString problem = DescribeReadProblem(Path, Database.GetLastErrorCode(), TryAgain);
  if (!problem.empty()) return problem;
  return "The race file " + Quoted(Path) + " could not be read: reading its table " + Quoted(table) +
         " failed: " + Database.GetLastError();
}

}  // namespace

AnsiString ReadRaceRows(TRaceDatabase& Database, TRaceContents& Contents) {
  for (const TTableReading& table : kRaceTables) {
    const auto load = [&](std::span<const AnsiString> Values) { table.Load(Contents, Values); };
    if (!Database.Select(SelectOf(table.Table), load)) return table.Table.Name;
  }
  return "";
}

AnsiString ReadRaceFile(const AnsiString& Path, TRaceContents& Contents, const std::function<void()>& Waiting) {
  const AnsiString file = Quoted(Path);
  TRaceDatabase database(Path);
  if (!database.IsOpen()) return "The race file " + file + " could not be opened: " + database.GetOpenError();
  database.SetWaiting(Waiting);
  bool notARaceFile = false;
  const AnsiString fault = TablesFault(database, notARaceFile);
  if (!fault.empty()) {
    if (notARaceFile) return "The file " + file + " is not a race file: " + fault + ".";
    const AnsiString problem = DescribeReadProblem(Path, database.GetLastErrorCode(), kOpenAgain);
    return !problem.empty() ? problem : "The race file " + file + " could not be read: " + fault;
  }
  return RowsFault(Path, database, Contents, kOpenAgain);
}

AnsiString RaceFileFault(const AnsiString& Path, bool& NotARaceFile, TRaceContents& Contents,
                         const std::function<void()>& Waiting) {
  // The file was chosen for New Race, or for a save: it is chosen again.
  constexpr const char* kChooseAgain = "choose the file again, or choose another one";
  NotARaceFile = true;
  TRaceDatabase database(Path);
  if (!database.IsOpen()) return database.GetOpenError();
  database.SetWaiting(Waiting);
  const AnsiString fault = TablesFault(database, NotARaceFile);
  if (fault.empty()) {
    NotARaceFile = false;
    return RowsFault(Path, database, Contents, kChooseAgain);
  }
  if (!HeldByAnotherProgram(database.GetLastErrorCode())) {
    NotARaceFile = true;
    return fault;
  }
  NotARaceFile = false;
  return DescribeReadProblem(Path, database.GetLastErrorCode(), kChooseAgain);
}
