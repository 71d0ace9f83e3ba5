#pragma once
// One race file opened for the length of one operation: SQLite 3, opened only when it exists,
// closed when this object goes. Statements run one at a time; the library's message and code of
// the first failure, and the message of the last one, are kept for the caller to report.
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
  // Why the file did not open, and the library's code for it.
  const AnsiString& GetOpenError() const { return FOpenError; }
  int GetOpenErrorCode() const { return FOpenErrorCode; }
  // Runs one statement; false when it failed.
  bool Exec(const AnsiString& Sql, TRowCallback Callback, void* User);
  // The library's message and extended code of the first statement that failed; "" and 0
  // while none failed.
  const AnsiString& GetFirstError() const { return FFirstError; }
  int GetFirstErrorCode() const { return FFirstErrorCode; }
  // The library's message of the statement that failed last.
  const AnsiString& GetLastError() const { return FLastError; }
  // Whether the statements run since "BEGIN" still wait for their "COMMIT". Some failures (a
  // full disk, a failed write) make the library roll the transaction back by itself.
  bool InTransaction() const;
  // The rows the statements run so far inserted, changed or deleted.
  int GetChangedRows() const;

 private:
  sqlite3* FDatabase = nullptr;
  AnsiString FOpenError;
  int FOpenErrorCode = 0;
  AnsiString FFirstError;
  int FFirstErrorCode = 0;
  AnsiString FLastError;
};

// The value with every single quote doubled, ready to stand between two quotes in SQL.
AnsiString SqlQuoted(const AnsiString& Value);
