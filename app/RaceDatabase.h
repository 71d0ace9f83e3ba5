#pragma once
// One race file opened for the length of one operation: SQLite 3, opened only when it exists,
// closed when this object goes. Statements run one at a time; the library's message and code of
// the first failure and of the last one are kept for the caller to report.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <span>

#include "platform/system/SysTypes.h"

struct sqlite3;
struct sqlite3_stmt;

// Called once per result row with its column texts, every byte kept (a NUL too); SQL NULL
// comes as "".
using TRowVisit = std::function<void(std::span<const AnsiString> Values)>;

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
  // While another program holds the file, the statements wait for it, all together no longer
  // than a few seconds; every moment of the wait runs Waiting, which may let the window's
  // messages run. Without it the wait only sleeps.
  void SetWaiting(std::function<void()> Waiting) { FWaiting = std::move(Waiting); }
  // Runs one query, handing each row to Visit; false when it failed. What Visit throws goes on
  // to the caller.
  bool Select(const AnsiString& Sql, const TRowVisit& Visit);
  // Runs one statement that returns no rows, its parameters ?1, ?2 ... bound to Texts with every
  // byte kept (a NUL too); false when it failed. With FirstIsNumber, ?1 is bound as the whole
  // number its text writes instead.
  bool Run(const AnsiString& Sql, std::span<const AnsiString> Texts = {}, bool FirstIsNumber = false);
  // The rows the last statement Run inserted, changed or deleted.
  int GetChanges() const;
  // The library's message and extended code of the first statement that failed; "" and 0
  // while none failed.
  const AnsiString& GetFirstError() const { return FFirstError; }
  int GetFirstErrorCode() const { return FFirstErrorCode; }
  // The library's message and extended code of the statement that failed last.
  const AnsiString& GetLastError() const { return FLastError; }
  int GetLastErrorCode() const { return FLastErrorCode; }
  // Whether the statements run since "BEGIN" still wait for their "COMMIT". Some failures (a
  // full disk, a failed write) make the library roll the transaction back by itself.
  bool InTransaction() const;

 private:
  static int Busy(void* Self, int Tries);
  // Keeps the failure of a statement; returns false.
  bool Failed(int Result, const char* Message);
  sqlite3_stmt* Prepared(const AnsiString& Sql);

  sqlite3* FDatabase = nullptr;
  AnsiString FOpenError;
  int FOpenErrorCode = 0;
  AnsiString FFirstError;
  int FFirstErrorCode = 0;
  AnsiString FLastError;
  int FLastErrorCode = 0;
  std::function<void()> FWaiting;
  // When the wait for another program ends, from its first moment on.
  std::optional<std::chrono::steady_clock::time_point> FWaitEnds;
  // A statement run row after row is prepared once.
  std::map<AnsiString, sqlite3_stmt*> FStatements;
};
