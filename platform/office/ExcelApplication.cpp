#include "platform/office/ExcelApplication.h"

#include <QDir>
#include <algorithm>

#include "platform/office/ExcelAddress.h"
#include "platform/office/OleError.h"
#include "platform/system/TextEncoding.h"

// ---- worksheet

TExcelRange TExcelWorksheet::Cells(int Row, int Col) { return TExcelRange(this, Row, Col, Row, Col); }

TExcelRange TExcelWorksheet::Range(const TExcelRange& Cell1, const TExcelRange& Cell2) {
  return TExcelRange(this, std::min(Cell1.Row1(), Cell2.Row1()), std::min(Cell1.Col1(), Cell2.Col1()),
                     std::max(Cell1.Row2(), Cell2.Row2()), std::max(Cell1.Col2(), Cell2.Col2()));
}

TExcelRange TExcelWorksheet::Range(const WideString& Address) {
  size_t Colon = Address.find(u':');
  WideString First = Address.substr(0, Colon), Last = Colon == WideString::npos ? First : Address.substr(Colon + 1);
  int R1, C1, R2, C2;
  if (!ParseExcelReference(First, R1, C1) || !ParseExcelReference(Last, R2, C2))
    RaiseOleError("Method 'Range' of object '_Worksheet' failed");
  // A whole column ("B:C") has no row part, a whole row ("2:5") no column part.
  if (R1 == 0 || R2 == 0) R1 = 1, R2 = xl::MaxRows;
  if (C1 == 0 || C2 == 0) C1 = 1, C2 = xl::MaxCols;
  return TExcelRange(this, R1, C1, R2, C2);
}

TExcelRange TExcelWorksheet::Columns(const Variant& Index) {
  int Col = Index.Type() == varOleStr || Index.Type() == varString ? ExcelColumnNumber(Index.AsWideString())
                                                                   : Index.AsInteger();
  if (Col < 1 || Col > xl::MaxCols) RaiseOleError("Unable to get the Columns property");
  return TExcelRange(this, 1, Col, xl::MaxRows, Col);
}

TExcelRange TExcelWorksheet::Columns() { return TExcelRange(this, 1, 1, xl::MaxRows, xl::MaxCols); }

TExcelRange TExcelWorksheet::Rows(int Index) {
  if (Index < 1 || Index > xl::MaxRows) RaiseOleError("Unable to get the Rows property");
  return TExcelRange(this, Index, 1, Index, xl::MaxCols);
}

TExcelRange TExcelWorksheet::Rows() { return Columns(); }

// The smallest area holding every cell that has content or a format, and every merged area;
// A1 on an empty sheet.
TExcelRange TExcelWorksheet::UsedRange() {
  if (FData.Cells.empty() && FData.Merges.empty()) return Cells(1, 1);
  int R1 = xl::MaxRows, C1 = xl::MaxCols, R2 = 1, C2 = 1;
  auto Take = [&](int Row1, int Col1, int Row2, int Col2) {
    R1 = std::min(R1, Row1), R2 = std::max(R2, Row2);
    C1 = std::min(C1, Col1), C2 = std::max(C2, Col2);
  };
  for (auto& [Key, Cell] : FData.Cells) Take(Key.first, Key.second, Key.first, Key.second);
  for (const TExcelArea& Area : FData.Merges) Take(Area.Row1, Area.Col1, Area.Row2, Area.Col2);
  return TExcelRange(this, R1, C1, R2, C2);
}

int TExcelWorksheet::CommentsCount() const {
  return static_cast<int>(
      std::count_if(FData.Cells.begin(), FData.Cells.end(), [](auto& Entry) { return Entry.second.HasComment; }));
}

// ---- workbook

TExcelWorkbook::TExcelWorkbook(TExcelApplication* AApplication, int SheetCount) : FApplication(AApplication) {
  for (int I = 1; I <= SheetCount; ++I) AddSheet("Sheet" + std::to_string(I));
}

TExcelWorksheet* TExcelWorkbook::AddSheet(const AnsiString& Name) {
  FSheets.push_back(std::make_unique<TExcelWorksheet>(this));
  FSheets.back()->Data().Name = Name;
  return FSheets.back().get();
}

TExcelWorksheet* TExcelWorkbook::Sheets(const Variant& Index) {
  if (Index.Type() == varOleStr || Index.Type() == varString) {
    for (auto& Sheet : FSheets)
      if (Sheet->GetName() == Index.AsAnsiString()) return Sheet.get();
  } else {
    int Number = Index.AsInteger();
    if (Number >= 1 && Number <= SheetsCount()) return FSheets[Number - 1].get();
  }
  throw EOleSysError("Subscript out of range", 0x8002000Bu);
}

void TExcelWorkbook::SaveAs(const AnsiString& FileName, const Variant&) {
  WriteXlsxFile(*this, FileName);
  FFullName = FileName;
}

void TExcelWorkbook::Close(bool SaveChanges) {
  if (SaveChanges && !FFullName.empty()) WriteXlsxFile(*this, FFullName);
  FApplication->Workbooks().Remove(this);
}

// ---- workbooks

TExcelWorkbook* TExcelWorkbooks::Add() {
  FBooks.push_back(std::make_unique<TExcelWorkbook>(FApplication, FApplication->GetSheetsInNewWorkbook()));
  FApplication->SetActiveWorkbook(FBooks.back().get());
  return FBooks.back().get();
}

TExcelWorkbook* TExcelWorkbooks::Open(const AnsiString& FileName) {
  auto Book = std::make_unique<TExcelWorkbook>(FApplication, 0);
  ReadXlsxFile(FileName, *Book);
  FBooks.push_back(std::move(Book));
  FApplication->SetActiveWorkbook(FBooks.back().get());
  return FBooks.back().get();
}

void TExcelWorkbooks::Remove(TExcelWorkbook* Book) {
  if (FApplication->ActiveWorkbook() == Book) FApplication->SetActiveWorkbook(nullptr);
  std::erase_if(FBooks, [&](auto& Item) { return Item.get() == Book; });
  if (!FApplication->ActiveWorkbook() && !FBooks.empty()) FApplication->SetActiveWorkbook(FBooks.back().get());
}

// ---- application

TExcelApplication::TExcelApplication() : FWorkbooks(this) {}

TExcelApplication::~TExcelApplication() { RevokeActiveObject("Excel.Application", this); }

TExcelWorkbook* TExcelApplication::ActiveWorkbook() const { return FActiveBook; }

TExcelWorksheet* TExcelApplication::ActiveSheet() const {
  if (!FActiveBook || FActiveBook->SheetsCount() == 0) RaiseOleError("No workbook is open");
  return FActiveBook->ActiveSheet();
}

void TExcelApplication::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  if (!Value) return;
  // A shown application is the running one that later callers find.
  RegisterActiveObject("Excel.Application", shared_from_this());
  if (!FActiveBook || FActiveBook->SheetsCount() == 0) return;
  FShownFileName =
      WideToAnsi(QDir::temp()
                     .filePath("Book" + QString::number(reinterpret_cast<quintptr>(FActiveBook), 16) + ".xlsx")
                     .toStdU16String());
  WriteXlsxFile(*FActiveBook, FShownFileName);
  OpenDocumentFile(FShownFileName);
}

void TExcelApplication::Quit() {
  FWorkbooks.Clear();
  FActiveBook = nullptr;
  FVisible = false;
  RevokeActiveObject("Excel.Application", this);
}
