/*
 * Gives tests direct SQLite access to race files, so they can read back what the program wrote and
 * build files for it to open. QueryRows and QueryText only read, while ExecSql writes, and each
 * call opens and closes its own connection.
 */
#pragma once
// Reads and changes race files straight through SQLite, to check what the program wrote and to
// make files it must cope with.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

#include "platform/system/SysTypes.h"

// Opens the file read-only, so the check cannot change it, and returns every result row as text
// with SQL NULL shown as "<null>". If the open fails, the result is empty and no failure is
// recorded here.
inline std::vector<std::vector<AnsiString>> QueryRows(const AnsiString& Path, const AnsiString& Sql) {
  std::vector<std::vector<AnsiString>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(Path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    const int result = sqlite3_exec(
        db, Sql.c_str(),
        [](void* User, int Count, char** Values, char**) {
          auto& out = *static_cast<std::vector<std::vector<AnsiString>>*>(User);
          out.emplace_back();
          for (int i = 0; i < Count; ++i) out.back().push_back(Values[i] != nullptr ? Values[i] : "<null>");
          return 0;
        },
        &rows, nullptr);
    // A failing statement is reported together with its text, and any rows collected before the
    // error are still returned.
    EXPECT_EQ(result, SQLITE_OK) << Sql;
  }
  // Runs on every path, because SQLite asks for the handle to be closed even when opening failed.
  sqlite3_close(db);
  return rows;
}

inline AnsiString QueryText(const AnsiString& Path, const AnsiString& Sql) {
  const auto rows = QueryRows(Path, Sql);
  // Takes the first column of the first row, or gives "<no row>" when the query yields nothing.
  return rows.empty() || rows.front().empty() ? AnsiString("<no row>") : rows.front().front();
}

inline void ExecSql(const AnsiString& Path, const AnsiString& Sql) {
  sqlite3* db = nullptr;
  // sqlite3_open opens for writing and creates a missing file, and ASSERT_EQ leaves this function
  // at once if that fails.
  ASSERT_EQ(sqlite3_open(Path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, Sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}
