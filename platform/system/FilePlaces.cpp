/*
 * Finds the program's folder and the temporary folder through Qt, and sets XDG_RUNTIME_DIR when
 * the environment lacks one.
 */
#include "platform/system/FilePlaces.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdlib>

#include "platform/system/Exceptions.h"

AnsiString ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

AnsiString InProgramFolder(const AnsiString& FileName) {
  // Any '/' counts as a folder, so "sub/a.txt" stays relative to the working folder.
  if (FileName.find('/') != AnsiString::npos) return FileName;
  return ProgramFolder() + "/" + FileName;
}

AnsiString MakeTempFileName() {
  QTemporaryFile file(QDir::tempPath() + "/XXXXXX.tmp");
  // The file outlives this object, so the returned name is an existing empty file the caller must
  // remove.
  file.setAutoRemove(false);
  if (!file.open()) throw EFCreateError("Cannot create a temporary file in " + QDir::tempPath().toStdString());
  return file.fileName().toStdString();
}

void ProvideRuntimeFolder() {
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given != nullptr && *given != '\0') return;
  const uid_t uid = geteuid();
  const passwd* user = getpwuid(uid);
  const std::string folder =
      QDir::tempPath().toStdString() + "/runtime-" + (user != nullptr ? user->pw_name : std::to_string(uid));
  constexpr mode_t kPrivate = 0700;
  // EEXIST lets a folder left by an earlier run be reused when the checks below accept it.
  if (mkdir(folder.c_str(), kPrivate) != 0 && errno != EEXIST) return;
  struct stat status {};
  // lstat, so a symbolic link at that name fails S_ISDIR instead of being followed.
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != uid ||
      (status.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) != kPrivate) {
    return;
  }
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}
