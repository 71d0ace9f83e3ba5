#pragma once
// Parts of a file path: the folder (without a trailing separator) and the name.
#include "platform/system/SysTypes.h"

inline AnsiString ExtractFileDir(const AnsiString& Path) {
  const size_t slash = Path.find_last_of('/');
  return slash == AnsiString::npos ? AnsiString() : Path.substr(0, slash == 0 ? 1 : slash);
}

inline AnsiString ExtractFileName(const AnsiString& Path) {
  const size_t slash = Path.find_last_of('/');
  return slash == AnsiString::npos ? Path : Path.substr(slash + 1);
}
