#pragma once
// Where the program finds and puts files: the folder it was started from and the folder for
// temporary files.
#include "platform/system/SysTypes.h"

// The folder the program file lies in, without a trailing separator.
AnsiString ProgramFolder();
// A file name without a folder names that file in the program's folder; a name with a folder
// stays as it is.
AnsiString InProgramFolder(const AnsiString& FileName);
// The name of a new, empty file in the folder for temporary files; raises EFCreateError when
// none can be made.
AnsiString MakeTempFileName();
