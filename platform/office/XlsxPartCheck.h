#pragma once
// Whether the parts of a workbook just packed are whole. The file library writes each part through
// a temporary file of its own and does not notice when writing that file fails: it then packs a
// part cut short, which stops before its root element ends. A workbook that is not whole does not
// replace the old one.
#include <set>
#include <string>
#include <string_view>

#include "platform/system/SysTypes.h"

// Whether a part's text runs to the end of its root element, told from its first bytes (Start),
// which name the root, and its last (End); Whole when the two are all of it.
bool XlsxPartEndsItsRoot(std::string_view Start, std::string_view End, bool Whole);
// Raises EOleError: the workbook to be written to FileName was cut short.
[[noreturn]] void XlsxPartCutShort(const AnsiString& FileName);
// Checks every XML part of the workbook at Path but those named in Except, which were checked as
// they were read; failures name the file FileName it becomes.
void CheckXlsxParts(const AnsiString& Path, const AnsiString& FileName, const std::set<std::string>& Except);
