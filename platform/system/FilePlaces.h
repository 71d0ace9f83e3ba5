#pragma once
// Where the program finds and puts files: the folder it was started from, the folder for
// temporary files and the session's folder for sockets and locks.
#include "platform/system/SysTypes.h"

// The folder the program file lies in, without a trailing separator.
AnsiString ProgramFolder();
// A file name without a folder names that file in the program's folder; a name with a folder
// stays as it is.
AnsiString InProgramFolder(const AnsiString& FileName);
// The name of a new, empty file in the folder for temporary files; raises EFCreateError when
// none can be made.
AnsiString MakeTempFileName();
// A program started outside a desktop session (through su or sudo, as a service) has no runtime
// folder named in XDG_RUNTIME_DIR, and Qt warns when it starts. Call before the Qt application
// starts: names the private folder Qt would fall back to, made when missing, when it is this
// user's and private; else leaves the environment as it is, so that Qt says what is wrong.
void ProvideRuntimeFolder();
