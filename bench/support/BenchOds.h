#pragma once
// The sheet of a workbook written again as an OpenDocument spreadsheet laid out as LibreOffice
// lays one out: a text:p of the shown text in every cell, runs of empty cells and rows to the
// sheet's edge, so that the benchmarks compare the two formats of one workbook.
#include "platform/system/SysTypes.h"

// Writes the active sheet of the .xlsx workbook Xlsx as the .ods file Ods; false when it fails.
bool WriteOdsOfWorkbook(const AnsiString& Xlsx, const AnsiString& Ods);
