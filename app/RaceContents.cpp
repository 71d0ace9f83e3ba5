// Reading a race file for Open Race: the check that it is one, and the row callbacks of its
// queries, which collect the rows in memory.
#include "app/RaceContents.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/RaceDatabase.h"
#include "app/RaceTables.h"
#include "app/SaveProblem.h"
#include "platform/system/TextConvert.h"

namespace {

// A table Open Race reads, with the columns it needs (a file may hold more of either) and the
// callback that takes its rows.
struct TTableReading {
  const TRaceTable& Table;
  TRowCallback Load;
};

struct TReading {
  TRaceContents& Contents;
  std::vector<AnsiString> ColumnNames;
  std::exception_ptr Failure;
};

AnsiString Text(const char* Value) { return Value != nullptr ? AnsiString(Value) : AnsiString(); }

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

// Runs a row callback's work; an exception is kept for the reader instead of crossing the library.
template <typename Work>
int Guarded(void* User, Work&& DoWork) {
  auto& reading = *static_cast<TReading*>(User);
  try {
    DoWork(reading);
    return 0;
  } catch (...) {
    reading.Failure = std::current_exception();
    return 1;
  }
}

int CollectColumnName(void* User, int, char** Values, char**) {
  return Guarded(User, [&](TReading& reading) {
    // SQLite matches column names without regard to ASCII case.
    reading.ColumnNames.push_back(LowerCase(Text(Values[0])));
  });
}

int LoadRunnersCallback(void* User, int ColumnCount, char** Values, char**) {
  return Guarded(User, [&](TReading& reading) {
    const int row = RowNumberOf(Text(Values[0]));
    if (row < 1) return;
    std::vector<AnsiString>& texts = reading.Contents.Runners[row];
    texts.clear();
    for (int col = 1; col < ColumnCount; ++col) texts.push_back(Text(Values[col]));
  });
}

int LoadHtmlCallback(void* User, int, char** Values, char**) {
  return Guarded(User, [&](TReading& reading) {
    const AnsiString name = Text(Values[0]);
    if (name == "header") reading.Contents.Header = Text(Values[1]);
    if (name == "footer") reading.Contents.Footer = Text(Values[1]);
  });
}

int LoadDivisionsCallback(void* User, int, char** Values, char**) {
  constexpr int kDivisions = 32;
  return Guarded(User, [&](TReading& reading) {
    if (const int index = ExactNumber(Text(Values[0]), kDivisions)) {
      reading.Contents.Divisions[index] = {Text(Values[1]), Text(Values[2]), Text(Values[3])};
    }
  });
}

int LoadRaceInfoCallback(void* User, int, char** Values, char**) {
  return Guarded(User, [&](TReading& reading) {
    if (const int race = ExactNumber(Text(Values[0]), kRaceCount)) {
      reading.Contents.Races[race - 1] = TRaceContents::TRace{Text(Values[1]) == "Y", Text(Values[2]), Text(Values[3])};
    }
  });
}

const TTableReading kRaceTables[] = {
    {kRunnersTable, LoadRunnersCallback},
    {kHtmlTable, LoadHtmlCallback},
    {kDivisionsTable, LoadDivisionsCallback},
    {kRaceInfoTable, LoadRaceInfoCallback},
};

// Runs one statement of the reading; false when it failed.
bool Run(TRaceDatabase& Database, const AnsiString& Sql, TRowCallback Callback, TReading& Reading) {
  const bool done = Database.Exec(Sql, Callback, &Reading);
  if (Reading.Failure) std::rethrow_exception(std::exchange(Reading.Failure, nullptr));
  return done;
}

AnsiString Quoted(const AnsiString& Name) { return "\"" + Name + "\""; }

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
AnsiString TablesFault(TRaceDatabase& Database, TReading& Reading, bool& NotARaceFile) {
  for (const TTableReading& reading : kRaceTables) {
    Reading.ColumnNames.clear();
    if (!Run(Database, "SELECT name FROM pragma_table_info('" + AnsiString(reading.Table.Name) + "')",
             CollectColumnName, Reading)) {
      NotARaceFile = false;
      return Database.GetLastError();
    }
    const AnsiString fault = TableFault(reading.Table, Reading.ColumnNames);
    if (!fault.empty()) {
      NotARaceFile = true;
      return fault;
    }
  }
  return "";
}

}  // namespace

AnsiString ReadRaceFile(const AnsiString& Path, TRaceContents& Contents) {
  const AnsiString file = Quoted(Path);
  TRaceDatabase database(Path);
  if (!database.IsOpen()) return "The race file " + file + " could not be opened: " + database.GetOpenError();
  TReading reading{Contents, {}, nullptr};
  bool notARaceFile = false;
  const AnsiString fault = TablesFault(database, reading, notARaceFile);
  if (!fault.empty()) {
    if (notARaceFile) return "The file " + file + " is not a race file: " + fault + ".";
    const AnsiString problem = DescribeReadProblem(Path, database.GetLastErrorCode());
    return !problem.empty() ? problem : "The race file " + file + " could not be read: " + fault;
  }
  for (const TTableReading& table : kRaceTables) {
    if (!Run(database, SelectOf(table.Table), table.Load, reading)) {
      const AnsiString problem = DescribeReadProblem(Path, database.GetLastErrorCode());
      if (!problem.empty()) return problem;
      return "The race file " + file + " could not be read: reading its table " + Quoted(table.Table.Name) +
             " failed: " + database.GetLastError();
    }
  }
  return "";
}

AnsiString RaceFileFault(const AnsiString& Path) {
  TRaceDatabase database(Path);
  if (!database.IsOpen()) return database.GetOpenError();
  TRaceContents unread;
  TReading reading{unread, {}, nullptr};
  bool notARaceFile = false;
  return TablesFault(database, reading, notARaceFile);
}
