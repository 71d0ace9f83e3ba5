#pragma once
// Another program holding the race file: the sqlite3 shell in a process of its own, with its own
// connection to the file, keeping a lock until the test tells it to let go; and the same shell
// changing a file once.
#include <gtest/gtest.h>

#include <QProcess>

#include "platform/system/SysTypes.h"

class TOtherProgram {
 public:
  // What the other program does with the file while it holds it.
  enum THold {
    // Keeps everyone else out, readers too.
    hoExclusive,
    // A change not yet saved, as a database browser keeps one: others may read, not write.
    hoUnsavedChange,
    // Reads in a transaction of its own: others may read, and write only once it has let go.
    hoReading,
  };

  TOtherProgram(const AnsiString& Path, THold Hold) {
    FShell.start(KP_SQLITE3_TOOL, {"-batch", QString::fromStdString(Path)});
    EXPECT_TRUE(FShell.waitForStarted());
    const char* holds[] = {
        "BEGIN EXCLUSIVE;\n",
        "BEGIN;\nUPDATE runners SET col_1 = 'Changed elsewhere' WHERE idx = 1;\n",
        "BEGIN;\nSELECT count(*) FROM runners;\n",
    };
    Tell(holds[Hold]);
    // Answered only once every statement before it has run: the lock is held from here on.
    Tell("SELECT 'holding';\n");
    QByteArray said;
    while (!said.contains("holding")) {
      if (!FShell.waitForReadyRead()) {
        ADD_FAILURE() << "the other program holds nothing: " << FShell.readAllStandardError().toStdString();
        return;
      }
      said += FShell.readAllStandardOutput();
    }
  }
  ~TOtherProgram() {
    LetGo();
    FShell.closeWriteChannel();
    EXPECT_TRUE(FShell.waitForFinished());
  }
  TOtherProgram(const TOtherProgram&) = delete;
  TOtherProgram& operator=(const TOtherProgram&) = delete;

  // Ends the other program's transaction without saving what it changed: the file is free.
  void LetGo() {
    if (FHolding) Tell("ROLLBACK;\n");
    FHolding = false;
  }

 private:
  void Tell(const char* Statements) {
    FShell.write(Statements);
    EXPECT_TRUE(FShell.waitForBytesWritten());
  }

  QProcess FShell;
  bool FHolding = true;
};

// Runs the statements through the sqlite3 shell, in a process of its own, on the file at Path
// (made when missing), and waits for it to end.
inline void RunSqliteShell(const AnsiString& Path, const AnsiString& Statements) {
  QProcess shell;
  shell.start(KP_SQLITE3_TOOL, {"-batch", "-bail", QString::fromStdString(Path)});
  ASSERT_TRUE(shell.waitForStarted());
  shell.write(Statements.c_str());
  shell.closeWriteChannel();
  ASSERT_TRUE(shell.waitForFinished());
  EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
}
