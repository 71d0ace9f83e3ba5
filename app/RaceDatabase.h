#pragma once
// One race file opened for the length of one operation: SQLite 3, opened only when it exists,
// closed when this object goes. Statements run one at a time; the library's message of the last
// failure and the first failure's message with its statement are kept for the caller to report.
#include "platform/system/SysTypes.h"

struct sqlite3;

// Called once per result row with the column texts (null for SQL NULL); returns 0 to go on.
using TRowCallback = int (*)(void* User, int ColumnCount, char** Values, char** Names);

class TRaceDatabase {
 public:
  explicit TRaceDatabase(const AnsiString& Path);
  ~TRaceDatabase();
  TRaceDatabase(const TRaceDatabase&) = delete;
  TRaceDatabase& operator=(const TRaceDatabase&) = delete;

  bool IsOpen() const { return FDatabase != nullptr; }
  // Why the file did not open.
  const AnsiString& GetOpenError() const { return FOpenError; }
  // Runs one statement; false when it failed.
  bool Exec(const AnsiString& Sql, TRowCallback Callback, void* User);
  // The first failed statement's message and text; empty while none failed.
  const AnsiString& GetFirstError() const { return FFirstError; }
  // The library's message of the statement that failed last.
  const AnsiString& GetLastError() const { return FLastError; }

 private:
  sqlite3* FDatabase = nullptr;
  AnsiString FOpenError;
  AnsiString FFirstError;
  AnsiString FLastError;
};

// The value with every single quote doubled, ready to stand between two quotes in SQL.
AnsiString SqlQuoted(const AnsiString& Value);
