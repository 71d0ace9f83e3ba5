#pragma once
// Workbooks and documents are written whole, as every file is (FileReplacement.h): the file
// library writes the new file under a temporary name, which then replaces the old file, so that a
// failure part-way leaves the old file as it was.
#include <functional>

#include "platform/system/SysTypes.h"

// Write writes the file under the name it is given and raises the object model's error when the
// library fails. A failure of the file system raises the object model's error with its message,
// "Cannot create file "<name>". <reason>" or "Cannot write file "<name>". <reason>".
void WriteOfficeFile(const AnsiString& FileName, const std::function<void(const AnsiString& TemporaryName)>& Write);
