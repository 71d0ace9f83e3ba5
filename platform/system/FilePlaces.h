#pragma once
// Where the program finds and puts files: the folder it was started from and the folder for
// temporary files.
#include "platform/system/SysTypes.h"

// The folder the program file lies in, without a trailing separator.
AnsiString ProgramFolder();
// The name of a new, empty file in the folder for temporary files; raises EFCreateError when
// none can be made.
AnsiString MakeTempFileName();
