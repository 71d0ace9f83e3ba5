/*
 * Implements the spreadsheet server's object model in memory: worksheets answer range requests as
 * TExcelRange values clipped to xl::MaxRows and xl::MaxCols, and workbooks own their sheets.
 * TExcelWorkbooks owns every workbook. Add and Open make the new workbook the active one, and
 * Close removes it through Remove, which picks another active workbook. SetVisible writes the
 * active workbook to a temporary file for the desktop's program and registers the application as
 * the running object. Quit and the destructor withdraw that registration.
 */
#include "platform/office/ExcelApplication.h"

#include <algorithm>

#include "platform/office/ExcelAddress.h"
#include "platform/office/OleError.h"
#include "platform/office/WorkbookFile.h"
#include "platform/system/TextEncoding.h"

// ---- worksheet

TExcelRange TExcelWorksheet::Cells(int Row, int Col) { return TExcelRange(this, Row, Col, Row, Col); }

// The result is the bounding rectangle of both ranges, whatever their order: Cells(5,2) and
// Cells(3,4) give rows 3 to 5 and columns 2 to 4.
TExcelRange TExcelWorksheet::Range(const TExcelRange& Cell1, const TExcelRange& Cell2) {
  return TExcelRange(this, std::min(Cell1.Row1(), Cell2.Row1()), std::min(Cell1.Col1(), Cell2.Col1()),
                     std::max(Cell1.Row2(), Cell2.Row2()), std::max(Cell1.Col2(), Cell2.Col2()));
}

TExcelRange TExcelWorksheet::Range(const WideString& Address) {
  size_t colon = Address.find(u':');
  // Without a colon, npos makes substr take the whole address and last repeats first, so "B2"
  // becomes B2:B2.
  WideString first = Address.substr(0, colon), last = colon == WideString::npos ? first : Address.substr(colon + 1);
  int r1, c1, r2, c2;
  if (!ParseExcelReference(first, r1, c1) || !ParseExcelReference(last, r2, c2))
    RaiseOleError("Method 'Range' of object '_Worksheet' failed");
  // A whole column ("B:C") has no row part, a whole row ("2:5") no column part.
  if (r1 == 0 || r2 == 0) r1 = 1, r2 = xl::MaxRows;
  // If either end lacks a part, both bounds of that axis are replaced: "B:C" becomes rows 1 to
  // xl::MaxRows and columns 2 to 3.
  if (c1 == 0 || c2 == 0) c1 = 1, c2 = xl::MaxCols;
  return TExcelRange(this, r1, c1, r2, c2);
}

TExcelRange TExcelWorksheet::Columns(const Variant& Index) {
  // A string is read as column letters, so Columns("C") equals Columns(3). Text that is not
  // letters gives 0, which raises below.
  int col = Index.Type() == varOleStr || Index.Type() == varString ? ExcelColumnNumber(Index.AsWideString())
                                                                   : Index.AsInteger();
  if (col < 1 || col > xl::MaxCols) RaiseOleError("Unable to get the Columns property");
  return TExcelRange(this, 1, col, xl::MaxRows, col);
}

TExcelRange TExcelWorksheet::Columns() { return TExcelRange(this, 1, 1, xl::MaxRows, xl::MaxCols); }

TExcelRange TExcelWorksheet::Rows(int Index) {
  if (Index < 1 || Index > xl::MaxRows) RaiseOleError("Unable to get the Rows property");
  return TExcelRange(this, Index, 1, Index, xl::MaxCols);
}

// This is the same whole-sheet rectangle as Columns().
TExcelRange TExcelWorksheet::Rows() { return Columns(); }

// The smallest area holding every cell that has content or a format, and every merged area;
// A1 on an empty sheet.
TExcelRange TExcelWorksheet::UsedRange() {
  if (FData.Cells.empty() && FData.Merges.empty()) return Cells(1, 1);
  // The bounds start inverted so that the first take() sets all four. Later calls can only widen
  // them.
  int r1 = xl::MaxRows, c1 = xl::MaxCols, r2 = 1, c2 = 1;
  auto take = [&](int Row1, int Col1, int Row2, int Col2) {
    r1 = std::min(r1, Row1), r2 = std::max(r2, Row2);
    c1 = std::min(c1, Col1), c2 = std::max(c2, Col2);
  };
  // Extent is false when the sheet has merges but no cells, so the bounds then come from the
  // merges alone.
  if (int row1 = 0, col1 = 0, row2 = 0, col2 = 0; FData.Cells.Extent(row1, col1, row2, col2))
    take(row1, col1, row2, col2);
  for (const TExcelArea& area : FData.Merges) take(area.Row1, area.Col1, area.Row2, area.Col2);
  return TExcelRange(this, r1, c1, r2, c2);
}

int TExcelWorksheet::CommentsCount() const {
  return static_cast<int>(
      std::count_if(FData.Cells.begin(), FData.Cells.end(), [](auto& Entry) { return Entry.Cell.HasComment(); }));
}

// ---- workbook

TExcelWorkbook::TExcelWorkbook(TExcelApplication* AApplication, int SheetCount) : FApplication(AApplication) {
  // Sheets are named Sheet1 to SheetN. Open passes 0, so only the file's sheets exist.
  for (int i = 1; i <= SheetCount; ++i) AddSheet("Sheet" + std::to_string(i));
}

TExcelWorksheet* TExcelWorkbook::AddSheet(const AnsiString& Name) {
  // Sheets are held through unique_ptr, so the returned pointers stay valid when the vector grows.
  FSheets.push_back(std::make_unique<TExcelWorksheet>(this));
  FSheets.back()->Data().Name = Name;
  return FSheets.back().get();
}

TExcelWorksheet* TExcelWorkbook::Sheets(const Variant& Index) {
  if (Index.Type() == varOleStr || Index.Type() == varString) {
    for (auto& sheet : FSheets)
      if (sheet->GetName() == Index.AsAnsiString()) return sheet.get();
  } else {
    int number = Index.AsInteger();
    if (number >= 1 && number <= SheetsCount()) return FSheets[number - 1].get();
  }
  // Both an unknown name and an out-of-range number end here with DISP_E_BADINDEX.
  throw EOleSysError("Subscript out of range", DISP_E_BADINDEX);
}

void TExcelWorkbook::SaveAs(const AnsiString& FileName, const Variant& FileFormat) {
  constexpr int kOpenXmlWorkbook = 51;
  // The format is checked before writing, so nothing is written for a rejected format.
  if (!IsEmptyParam(FileFormat) && FileFormat.AsInteger() != kOpenXmlWorkbook)
    RaiseOleError("The file format " + std::to_string(FileFormat.AsInteger()) +
                  " cannot be written: workbooks are written as .xlsx (51)");
  WriteXlsxFile(*this, FileName);
  // The name is kept only once WriteXlsxFile has returned, so a write that raises leaves the
  // earlier name in place.
  FFullName = FileName;
}

void TExcelWorkbook::Close(bool SaveChanges) {
  // A workbook that was never saved has no name, so SaveChanges writes nothing for it.
  if (SaveChanges && !FFullName.empty()) WriteXlsxFile(*this, FFullName);
  // Remove erases the unique_ptr that owns this workbook, so no member may be touched after this
  // call.
  FApplication->Workbooks().Remove(this);
}

// ---- workbooks

TExcelWorkbook* TExcelWorkbooks::Add() {
  FBooks.push_back(std::make_unique<TExcelWorkbook>(FApplication, FApplication->GetSheetsInNewWorkbook()));
  FApplication->SetActiveWorkbook(FBooks.back().get());
  return FBooks.back().get();
}

TExcelWorkbook* TExcelWorkbooks::Open(const AnsiString& FileName) {
  auto book = std::make_unique<TExcelWorkbook>(FApplication, 0);
  // The file is read before the workbook joins the collection. If reading raises, the workbook is
  // freed and neither the collection nor the active workbook changes.
  ReadWorkbookFile(FileName, *book);
  FBooks.push_back(std::move(book));
  FApplication->SetActiveWorkbook(FBooks.back().get());
  return FBooks.back().get();
}

void TExcelWorkbooks::Remove(TExcelWorkbook* Book) {
  // The active pointer is cleared before the erase, so it never names a destroyed workbook. The
  // last remaining workbook then takes its place.
  if (FApplication->ActiveWorkbook() == Book) FApplication->SetActiveWorkbook(nullptr);
  std::erase_if(FBooks, [&](auto& Item) { return Item.get() == Book; });
  if (!FApplication->ActiveWorkbook() && !FBooks.empty()) FApplication->SetActiveWorkbook(FBooks.back().get());
}

// ---- application

TExcelApplication::TExcelApplication() : FWorkbooks(this) {}

TExcelApplication::~TExcelApplication() { RevokeActiveObject("Excel.Application", this); }

TExcelWorkbook* TExcelApplication::ActiveWorkbook() const { return FActiveBook; }

TExcelWorksheet* TExcelApplication::ActiveSheet() const {
  // ActiveSheet indexes FSheets directly, so a workbook without sheets must not reach it.
  if (!FActiveBook || FActiveBook->SheetsCount() == 0) RaiseOleError("No workbook is open");
  return FActiveBook->ActiveSheet();
}

void TExcelApplication::SetVisible(bool Value) {
  // Setting the same value again does nothing, so no second temporary file is written.
  if (Value == FVisible) return;
  // An application that cannot show its workbook stays hidden.
  if (Value && FActiveBook && FActiveBook->SheetsCount() > 0) {
    const TExcelWorkbook& book = *FActiveBook;
    FShownFileName =
        ShowDocumentFile("Book", &book, ".xlsx", [&](const AnsiString& File) { WriteXlsxFile(book, File); });
  }
  FVisible = Value;
  // A shown application is the running one that later callers find.
  if (Value) RegisterActiveObject("Excel.Application", shared_from_this());
}

void TExcelApplication::Quit() {
  FWorkbooks.Clear();
  // Clear has destroyed every workbook, so the pointer would otherwise dangle.
  FActiveBook = nullptr;
  FVisible = false;
  RevokeActiveObject("Excel.Application", this);
}
