#include "app/RaceDatabase.h"

#include <sqlite3.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Another program that reads the file a moment (a backup, a file manager's preview) holds it
// only briefly: the save waits for it this long in all before the file counts as in use.
constexpr std::chrono::milliseconds kBusyWait(3000);
// How often the file is tried again while it is held.
constexpr std::chrono::milliseconds kBusyStep(20);

}  // namespace

TRaceDatabase::TRaceDatabase(const AnsiString& Path) {
  // Never created here: a missing race file is an error, not a new empty database.
  const int result = sqlite3_open_v2(Path.c_str(), &FDatabase, SQLITE_OPEN_READWRITE, nullptr);
  if (result == SQLITE_OK) {
    sqlite3_extended_result_codes(FDatabase, 1);
    sqlite3_busy_handler(FDatabase, Busy, this);
    return;
  }
  FOpenError = FDatabase != nullptr ? sqlite3_errmsg(FDatabase) : sqlite3_errstr(result);
  FOpenErrorCode = FDatabase != nullptr ? sqlite3_extended_errcode(FDatabase) : result;
  sqlite3_close(FDatabase);
  FDatabase = nullptr;
}

TRaceDatabase::~TRaceDatabase() {
  for (const auto& [sql, statement] : FStatements) sqlite3_finalize(statement);
  sqlite3_close(FDatabase);
}

int TRaceDatabase::Busy(void* Self, int) {
  auto& database = *static_cast<TRaceDatabase*>(Self);
  const auto now = std::chrono::steady_clock::now();
  if (!database.FWaitEnds) database.FWaitEnds = now + kBusyWait;
  if (now >= *database.FWaitEnds) return 0;
  if (database.FWaiting) database.FWaiting();
  std::this_thread::sleep_for(kBusyStep);
  return 1;
}

bool TRaceDatabase::Failed(int Result, const char* Message) {
  FLastError = Message != nullptr ? Message : sqlite3_errstr(Result);
  const int code = sqlite3_extended_errcode(FDatabase);
  FLastErrorCode = (code & 0xFF) == (Result & 0xFF) ? code : Result;
  if (FFirstErrorCode == 0) {
    FFirstError = FLastError;
    FFirstErrorCode = FLastErrorCode;
  }
  return false;
}

bool TRaceDatabase::Select(const AnsiString& Sql, const TRowVisit& Visit) {
  sqlite3_stmt* statement = Prepared(Sql);
  if (statement == nullptr) return false;
  std::vector<AnsiString> texts;
  int result = SQLITE_OK;
  try {
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
      texts.resize(sqlite3_column_count(statement));
      for (size_t i = 0; i < texts.size(); ++i) {
        const int column = static_cast<int>(i);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        texts[i] = text != nullptr ? AnsiString(text, sqlite3_column_bytes(statement, column)) : AnsiString();
      }
      Visit(texts);
    }
  } catch (...) {
    // A statement left part-way would keep its hold on the file.
    sqlite3_reset(statement);
    throw;
  }
  const bool done = result == SQLITE_DONE;
  if (!done) Failed(result, sqlite3_errmsg(FDatabase));
  sqlite3_reset(statement);
  return done;
}

sqlite3_stmt* TRaceDatabase::Prepared(const AnsiString& Sql) {
  const auto kept = FStatements.find(Sql);
  if (kept != FStatements.end()) return kept->second;
  sqlite3_stmt* statement = nullptr;
  const int result = sqlite3_prepare_v3(FDatabase, Sql.c_str(), static_cast<int>(Sql.size()), SQLITE_PREPARE_PERSISTENT,
                                        &statement, nullptr);
  if (result != SQLITE_OK) {
    Failed(result, sqlite3_errmsg(FDatabase));
    return nullptr;
  }
  FStatements.emplace(Sql, statement);
  return statement;
}

bool TRaceDatabase::Run(const AnsiString& Sql, std::span<const AnsiString> Texts, bool FirstIsNumber) {
  sqlite3_stmt* statement = Prepared(Sql);
  if (statement == nullptr) return false;
  int result = SQLITE_OK;
  // The texts stay in place until the statement is reset, so the library need not copy them.
  for (size_t i = 0; i < Texts.size() && result == SQLITE_OK; ++i) {
    const int parameter = static_cast<int>(i) + 1;
    result = i == 0 && FirstIsNumber ? sqlite3_bind_int64(statement, parameter, std::stoll(Texts[i]))
                                     : sqlite3_bind_text64(statement, parameter, Texts[i].data(), Texts[i].size(),
                                                           SQLITE_STATIC, SQLITE_UTF8);
  }
  if (result == SQLITE_OK) result = sqlite3_step(statement);
  const bool done = result == SQLITE_DONE || result == SQLITE_ROW;
  if (!done) Failed(result, sqlite3_errmsg(FDatabase));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

int TRaceDatabase::GetChanges() const { return FDatabase != nullptr ? sqlite3_changes(FDatabase) : 0; }

bool TRaceDatabase::InTransaction() const { return FDatabase != nullptr && sqlite3_get_autocommit(FDatabase) == 0; }
