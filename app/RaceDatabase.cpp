#include "app/RaceDatabase.h"

#include <sqlite3.h>

TRaceDatabase::TRaceDatabase(const AnsiString& Path) {
  // Never created here: a missing race file is an error, not a new empty database.
  const int result = sqlite3_open_v2(Path.c_str(), &FDatabase, SQLITE_OPEN_READWRITE, nullptr);
  if (result == SQLITE_OK) return;
  FOpenError = FDatabase != nullptr ? sqlite3_errmsg(FDatabase) : sqlite3_errstr(result);
  sqlite3_close(FDatabase);
  FDatabase = nullptr;
}

TRaceDatabase::~TRaceDatabase() { sqlite3_close(FDatabase); }

bool TRaceDatabase::Exec(const AnsiString& Sql, TRowCallback Callback, void* User) {
  char* error = nullptr;
  const int result = sqlite3_exec(FDatabase, Sql.c_str(), Callback, User, &error);
  if (result == SQLITE_OK) return true;
  FLastError = error != nullptr ? error : sqlite3_errstr(result);
  if (FFirstError.empty()) {
    // The statement's beginning says which one it was; a header text may be very long.
    constexpr size_t kShownStatement = 160;
    FFirstError = FLastError + "\n" + Sql.substr(0, kShownStatement) + (Sql.size() > kShownStatement ? "..." : "");
  }
  sqlite3_free(error);
  return false;
}

AnsiString SqlQuoted(const AnsiString& Value) {
  AnsiString quoted;
  quoted.reserve(Value.size());
  for (char c : Value) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted;
}
