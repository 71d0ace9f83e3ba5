// Reads an .xls workbook (the older binary format) through FreeXL: each sheet's texts, numbers,
// dates and times. The library gives no formats, merged areas, sizes, hidden lines, fonts or
// formulas: a cell that a formula computes arrives empty.
#include <freexl.h>

#include "platform/office/ExcelApplication.h"
#include "platform/office/OleError.h"
#include "platform/office/SheetDates.h"
#include "platform/office/WorkbookFile.h"
#include "platform/system/TextEncoding.h"

namespace {
[[noreturn]] void Refuse(const AnsiString& FileName, const AnsiString& Why) {
  RaiseOleError("'" + FileName + "' cannot be read as an .xls workbook: " + Why);
}

AnsiString FaultText(int Code) {
  switch (Code) {
    case FREEXL_INSUFFICIENT_MEMORY: return "there is not enough memory";
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
      return "it holds no workbook (a workbook protected by a password, or a document of another program)";
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET: return "its texts are in a character set that cannot be read";
    default: return "the file is damaged (" + std::to_string(Code) + ")";
  }
}

// The library's handle on one file, closed when it goes.
class TXlsFile {
 public:
  // Info alone reads the workbook's structure, without its cells.
  TXlsFile(const AnsiString& AName, bool Info) : FName(AName) {
    const int result = Info ? freexl_open_info(AName.c_str(), &FHandle) : freexl_open(AName.c_str(), &FHandle);
    if (result != FREEXL_OK) Refuse(FName, FaultText(result));
  }
  ~TXlsFile() { freexl_close(FHandle); }
  TXlsFile(const TXlsFile&) = delete;
  TXlsFile& operator=(const TXlsFile&) = delete;

  unsigned Info(unsigned short What) const {
    unsigned value = 0;
    Check(freexl_get_info(FHandle, What, &value));
    return value;
  }
  void Check(int Result) const {
    if (Result != FREEXL_OK) Refuse(FName, FaultText(Result));
  }
  // Selects a sheet and answers its rows and columns.
  std::pair<unsigned, unsigned> Select(unsigned short Sheet) const {
    unsigned rows = 0;
    unsigned short cols = 0;
    Check(freexl_select_active_worksheet(FHandle, Sheet));
    Check(freexl_worksheet_dimensions(FHandle, &rows, &cols));
    return {rows, cols};
  }
  const void* Handle() const { return FHandle; }

 private:
  AnsiString FName;
  const void* FHandle = nullptr;
};

// The library makes room for every position of every sheet as it opens a file: a file that
// declares more positions than a sheet can be walked by is refused before.
void CheckDeclaredSize(const AnsiString& FileName) {
  const TXlsFile info(FileName, true);
  if (info.Info(FREEXL_BIFF_PASSWORD) == FREEXL_BIFF_OBFUSCATED) Refuse(FileName, "it is protected by a password");
  long long positions = 0;
  for (unsigned short s = 0, count = info.Info(FREEXL_BIFF_SHEET_COUNT); s < count; ++s) {
    const auto [rows, cols] = info.Select(s);
    positions += static_cast<long long>(rows) * cols;
  }
  if (positions > xl::MaxWalkedPositions)
    Refuse(FileName, "its sheets declare more than " + std::to_string(xl::MaxWalkedPositions) + " cells");
}

Variant DateOrTime(const AnsiString& FileName, const char* Text) {
  double serial = 0;
  if (!IsoDateSerial(Text, serial)) Refuse(FileName, AnsiString("a cell holds the bad date '") + Text + "'");
  return Variant::FromDateTime(serial);
}

Variant CellValue(const AnsiString& FileName, const FreeXL_CellValue& Cell) {
  switch (Cell.type) {
    case FREEXL_CELL_INT: return Variant(static_cast<double>(Cell.value.int_value));
    case FREEXL_CELL_DOUBLE: return Variant(Cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return Variant(AnsiToWide(Cell.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return DateOrTime(FileName, Cell.value.text_value);
    default: return Variant();
  }
}

void ReadSheet(const AnsiString& FileName, const TXlsFile& File, unsigned short Sheet, TExcelSheetData& Data) {
  const auto [rows, cols] = File.Select(Sheet);
  for (unsigned r = 0; r < rows; ++r)
    for (unsigned short c = 0; c < cols; ++c) {
      FreeXL_CellValue cell;
      File.Check(freexl_get_cell_value(File.Handle(), r, c, &cell));
      Variant value = CellValue(FileName, cell);
      if (!VarIsEmpty(value)) Data.CellAt(static_cast<int>(r) + 1, c + 1).Value = std::move(value);
    }
}
}  // namespace

void ReadXlsFile(const AnsiString& FileName, TExcelWorkbook& Book) {
  CheckDeclaredSize(FileName);
  const TXlsFile file(FileName, false);
  Book.RemoveAllSheets();
  for (unsigned short s = 0, count = file.Info(FREEXL_BIFF_SHEET_COUNT); s < count; ++s) {
    const char* name = nullptr;
    file.Check(freexl_get_worksheet_name(file.Handle(), s, &name));
    ReadSheet(FileName, file, s, Book.AddSheet(name ? name : "")->Data());
  }
  if (Book.SheetsCount() == 0) Refuse(FileName, "it holds no sheets");
}
