#include "platform/system/FilePlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>

#include "platform/system/Exceptions.h"

AnsiString ProgramFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

AnsiString InProgramFolder(const AnsiString& FileName) {
  if (FileName.find('/') != AnsiString::npos) return FileName;
  return ProgramFolder() + "/" + FileName;
}

AnsiString MakeTempFileName() {
  QTemporaryFile file(QDir::tempPath() + "/XXXXXX.tmp");
  file.setAutoRemove(false);
  if (!file.open()) throw EFCreateError("Cannot create a temporary file in " + QDir::tempPath().toStdString());
  return file.fileName().toStdString();
}
