#include "platform/office/WorkbookFile.h"

#include <algorithm>
#include <fstream>

#include "platform/office/ExcelApplication.h"
#include "platform/office/OleError.h"
#include "platform/office/ZipFile.h"

namespace {
// The first bytes of a compound file (the older binary workbooks) and of a zip archive.
constexpr char kCompoundFileStart[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr char kZipStart[] = "PK";
constexpr char kOpenDocument[] = "application/vnd.oasis.opendocument.";
constexpr char kOpenDocumentSpreadsheet[] = "application/vnd.oasis.opendocument.spreadsheet";
// A damaged kind is cut short in the message.
constexpr size_t kShownKindLength = 80;

bool StartsWith(const std::string& Bytes, const char* Start) { return Bytes.starts_with(Start); }

std::string FirstBytes(const AnsiString& FileName) {
  std::ifstream file(FileName, std::ios::binary);
  std::string start(sizeof kCompoundFileStart - 1, '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<size_t>(file.gcount()));
  return start;
}

// An OpenDocument package names its kind in its part "mimetype"; one without it is still a
// spreadsheet when it holds a content part and no workbook part of the other kind.
TWorkbookKind ZipKind(const AnsiString& FileName) {
  const TZipFile zip(FileName, "workbook");
  const std::string mimetype = zip.Bytes("mimetype", false);
  if (StartsWith(mimetype, kOpenDocumentSpreadsheet)) return TWorkbookKind::wkOds;
  if (StartsWith(mimetype, kOpenDocument))
    RaiseOleError("'" + FileName + "' is an OpenDocument file of another kind (" +
                  mimetype.substr(0, std::min(mimetype.find_first_of("\r\n"), kShownKindLength)) +
                  "), not a spreadsheet");
  if (zip.Has("content.xml") && !zip.Has("xl/workbook.xml")) return TWorkbookKind::wkOds;
  return TWorkbookKind::wkXlsx;
}
}  // namespace

TWorkbookKind WorkbookKindOf(const AnsiString& FileName) {
  const std::string start = FirstBytes(FileName);
  if (start == std::string(kCompoundFileStart, sizeof kCompoundFileStart - 1)) return TWorkbookKind::wkXls;
  if (!StartsWith(start, kZipStart))
    RaiseOleError("'" + FileName +
                  "' is no workbook: the workbooks read are .xlsx and .ods files (zip archives) and .xls files");
  return ZipKind(FileName);
}

void ReadWorkbookFile(const AnsiString& FileName, TExcelWorkbook& Book) {
  switch (WorkbookKindOf(FileName)) {
    case TWorkbookKind::wkXls: return ReadXlsFile(FileName, Book);
    case TWorkbookKind::wkOds: return ReadOdsFile(FileName, Book);
    case TWorkbookKind::wkXlsx: return ReadXlsxFile(FileName, Book);
  }
}
