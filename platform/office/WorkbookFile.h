#pragma once
// Workbook files of the three kinds spreadsheet programs save, read into the object model. The
// kind is told by the file's content, not by its name: an .xls workbook is a compound file, an
// OpenDocument spreadsheet a zip archive whose first part names its kind, an .xlsx workbook any
// other zip archive. Each reader raises EOleError with a message naming the file and what is
// wrong with it.
#include "platform/system/SysTypes.h"

class TExcelWorkbook;

enum class TWorkbookKind { wkXlsx, wkOds, wkXls };

TWorkbookKind WorkbookKindOf(const AnsiString& FileName);
void ReadWorkbookFile(const AnsiString& FileName, TExcelWorkbook& Book);

void ReadOdsFile(const AnsiString& FileName, TExcelWorkbook& Book);
void ReadXlsFile(const AnsiString& FileName, TExcelWorkbook& Book);
