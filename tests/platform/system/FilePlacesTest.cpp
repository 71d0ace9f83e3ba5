/*
 * Tests where the program looks for files. ProgramFolder is compared with /proc/self/exe.
 * InProgramFolder prefixes bare names only, and MakeTempFileName makes distinct empty files in the
 * temp directory. ProvideRuntimeFolder sets XDG_RUNTIME_DIR to a private folder so that Qt's
 * runtime location needs no warning. TScopedEnvironment sets or clears a variable and puts back
 * its earlier state when it leaves scope.
 */
#include "platform/system/FilePlaces.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <optional>

TEST(FilePlaces, ProgramFolderHoldsTheRunningProgram) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(ProgramFolder(), program.parent_path().string());
}

TEST(FilePlaces, BareFileNamesGoIntoTheProgramFolder) {
  // Only a name with no folder part is put under ProgramFolder. Absolute and relative paths with a
  // folder pass through unchanged.
  EXPECT_EQ(InProgramFolder("book.xlsx"), ProgramFolder() + "/book.xlsx");
  EXPECT_EQ(InProgramFolder("/data/book.xlsx"), "/data/book.xlsx");
  EXPECT_EQ(InProgramFolder("sub/book.xlsx"), "sub/book.xlsx");
}

TEST(FilePlaces, TempFileNamesAreNewEmptyFiles) {
  const AnsiString a = MakeTempFileName();
  const AnsiString b = MakeTempFileName();
  EXPECT_NE(a, b);
  EXPECT_TRUE(std::filesystem::is_regular_file(a));
  EXPECT_EQ(std::filesystem::file_size(a), 0u);
  // equivalent compares the actual directories, so a temp path reached through a symlink still
  // matches.
  EXPECT_TRUE(
      std::filesystem::equivalent(std::filesystem::path(a).parent_path(), std::filesystem::temp_directory_path()));
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}

namespace {

// An environment variable set to a value, or unset, until the end of the scope.
class TScopedEnvironment {
 public:
  TScopedEnvironment(const char* Name, const char* Value) : FName(Name) {
    // The old value is saved before anything changes so that the destructor can restore it. A
    // nullptr Value unsets the variable.
    if (const char* old = std::getenv(Name)) FOld = old;
    if (Value != nullptr) {
      setenv(Name, Value, 1);
    } else {
      unsetenv(Name);
    }
  }
  // An unset variable is unset again. Nested instances restore in reverse order, which leaves the
  // oldest value.
  ~TScopedEnvironment() {
    if (FOld) {
      setenv(FName, FOld->c_str(), 1);
    } else {
      unsetenv(FName);
    }
  }
  // Copying is deleted because two objects would otherwise both restore the same variable.
  TScopedEnvironment(const TScopedEnvironment&) = delete;
  TScopedEnvironment& operator=(const TScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so Name must outlive the object. The string literals passed in these
  // tests do.
  const char* FName;
  std::optional<std::string> FOld;
};

// The list is global because a lambda passed to qInstallMessageHandler must not capture anything.
std::vector<QString> Warnings;

}  // namespace

TEST(FilePlaces, AProgramStartedOutsideASessionGetsAPrivateRuntimeFolderWithoutAWarning) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  // With TMPDIR pointing into temp, the runtime folder is made where the test can inspect and
  // remove it.
  const TScopedEnvironment tempFolder("TMPDIR", temp.path().toUtf8().constData());
  struct TCase {
    const char* Given;
    // The folder's permissions when it is there before; 0: it is not.
    mode_t Before;
    bool Provided;
  };
  // XDG_RUNTIME_DIR is unset with no folder yet, unset with an existing private folder, or set
  // empty, and in all three it gets provided. A folder left readable by others (0755) is not used,
  // and the variable stays unset.
  const TCase cases[] = {{nullptr, 0, true}, {nullptr, 0700, true}, {"", 0, true}, {nullptr, 0755, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Before);
    const std::filesystem::path folder =
        std::filesystem::path(temp.path().toStdString()) / (std::string("runtime-") + getpwuid(geteuid())->pw_name);
    // Each case starts without a folder left over from the previous one.
    std::filesystem::remove_all(folder);
    const TScopedEnvironment runtime("XDG_RUNTIME_DIR", c.Given);
    if (c.Before != 0) {
      std::filesystem::create_directory(folder);
      // chmod sets the mode exactly, because create_directory's mode is narrowed by the umask.
      chmod(folder.c_str(), c.Before);
    }
    ProvideRuntimeFolder();
    const char* named = std::getenv("XDG_RUNTIME_DIR");
    if (!c.Provided) {
      EXPECT_TRUE(named == nullptr) << named;
      continue;
    }
    // The folder must exist as a directory of the effective user with mode 0700, whether it was
    // made or reused.
    ASSERT_NE(named, nullptr);
    struct stat status {};
    ASSERT_EQ(stat(named, &status), 0) << named;
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, geteuid());
    Warnings.clear();
    // Qt messages are collected only while the runtime location is looked up, and the earlier
    // handler is put back right after.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& Text) { Warnings.push_back(Text); });
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString(), std::string(named));
    qInstallMessageHandler(previous);
    // gtest evaluates the streamed message only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(Warnings.empty()) << Warnings.front().toStdString();
  }
}
