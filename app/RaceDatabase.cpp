#include "app/RaceDatabase.h"

#include <sqlite3.h>

namespace {

// Another program that reads the file a moment (a backup, a file manager's preview) holds it
// only briefly: the save waits for it this long before the file counts as in use.
constexpr int kBusyWaitMilliseconds = 3000;

}  // namespace

TRaceDatabase::TRaceDatabase(const AnsiString& Path) {
  // Never created here: a missing race file is an error, not a new empty database.
  const int result = sqlite3_open_v2(Path.c_str(), &FDatabase, SQLITE_OPEN_READWRITE, nullptr);
  if (result == SQLITE_OK) {
    sqlite3_extended_result_codes(FDatabase, 1);
    sqlite3_busy_timeout(FDatabase, kBusyWaitMilliseconds);
    return;
  }
  FOpenError = FDatabase != nullptr ? sqlite3_errmsg(FDatabase) : sqlite3_errstr(result);
  FOpenErrorCode = FDatabase != nullptr ? sqlite3_extended_errcode(FDatabase) : result;
  sqlite3_close(FDatabase);
  FDatabase = nullptr;
}

TRaceDatabase::~TRaceDatabase() { sqlite3_close(FDatabase); }

bool TRaceDatabase::Exec(const AnsiString& Sql, TRowCallback Callback, void* User) {
  char* error = nullptr;
  const int result = sqlite3_exec(FDatabase, Sql.c_str(), Callback, User, &error);
  if (result == SQLITE_OK) return true;
  FLastError = error != nullptr ? error : sqlite3_errstr(result);
  sqlite3_free(error);
  if (FFirstErrorCode == 0) {
    FFirstError = FLastError;
    const int code = sqlite3_extended_errcode(FDatabase);
    FFirstErrorCode = code != SQLITE_OK ? code : result;
  }
  return false;
}

bool TRaceDatabase::InTransaction() const { return FDatabase != nullptr && sqlite3_get_autocommit(FDatabase) == 0; }

int TRaceDatabase::GetChangedRows() const { return FDatabase != nullptr ? sqlite3_total_changes(FDatabase) : 0; }

AnsiString SqlQuoted(const AnsiString& Value) {
  AnsiString quoted;
  quoted.reserve(Value.size());
  for (char c : Value) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted;
}
