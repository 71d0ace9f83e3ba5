#pragma once
// The workbook-parts harness's input: one byte choosing the part of the workbook it replaces
// (the sheet, the shared strings, the styles, the comments or the theme), then that part's XML. Shared with
// the seed generator, with the zip reading and writing both need.
#include <cstdint>
#include <map>

#include "platform/system/SysTypes.h"

enum class TWorkbookPart : uint8_t { Sheet, SharedStrings, Styles, Comments, Theme };
constexpr uint8_t kWorkbookParts = 5;

TWorkbookPart WorkbookPartOf(uint8_t Byte);
// The part's name in the zip, as the grid's Excel export writes it.
AnsiString WorkbookPartName(TWorkbookPart Part);

// The OpenDocument harness's input: one byte choosing the part of a spreadsheet LibreOffice wrote
// that it replaces (the content, the styles, the settings or the manifest), then that part's XML.
enum class TOdsPart : uint8_t { Content, Styles, Settings, Manifest };
constexpr uint8_t kOdsParts = 4;

TOdsPart OdsPartOf(uint8_t Byte);
AnsiString OdsPartName(TOdsPart Part);
// A workbook another program wrote, of those the tests read (tests/data/excel).
AnsiString ForeignWorkbookFile(const AnsiString& Name);

// Every entry of a zip file by its name; EOleError when the file is no zip.
using TZipEntries = std::map<AnsiString, AnsiString>;
TZipEntries ReadZipEntries(const AnsiString& FileName);
// Writes the entries as a new zip file (stored, not compressed).
void WriteZipEntries(const AnsiString& FileName, const TZipEntries& Entries);
