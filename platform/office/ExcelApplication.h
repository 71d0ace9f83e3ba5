#pragma once
// The spreadsheet server: Application, Workbooks, Workbook, Worksheet and Window as the exchange
// calls them. Workbooks are saved as .xlsx files and opened from them. "Visible" := true shows
// the active workbook by saving it to a temporary file and opening that with the desktop's
// program (when none opens it, the file goes again, the application stays hidden and EOleError
// says why); "Quit" closes every workbook without saving.
#include <memory>
#include <vector>

#include "platform/office/ExcelRange.h"
#include "platform/office/ExcelShapes.h"
#include "platform/office/OleAutomation.h"

class TExcelApplication;
class TExcelWorkbook;

class TExcelWorksheet {
 public:
  explicit TExcelWorksheet(TExcelWorkbook* ABook) : FBook(ABook) {}
  TExcelSheetData& Data() { return FData; }
  const TExcelSheetData& Data() const { return FData; }
  TExcelWorkbook* GetBook() const { return FBook; }
  AnsiString GetName() const { return FData.Name; }

  TExcelRange Cells(int Row, int Col);
  TExcelRange Range(const TExcelRange& Cell1, const TExcelRange& Cell2);
  // An A1 address ("B2", "A1:C3", "$A$1"); a malformed one raises EOleError.
  TExcelRange Range(const WideString& Address);
  // Columns(n) or Columns("C"); Columns() is every column.
  TExcelRange Columns(const Variant& Index);
  TExcelRange Columns();
  TExcelRange Rows(int Index);
  TExcelRange Rows();
  TExcelRange UsedRange();
  int CommentsCount() const;
  int ShapesCount() const { return static_cast<int>(FData.Pictures.size()); }
  TExcelShapes Shapes() { return TExcelShapes(&FData); }

 private:
  TExcelWorkbook* FBook;
  TExcelSheetData FData;
};

class TExcelWorkbook {
 public:
  TExcelWorkbook(TExcelApplication* AApplication, int SheetCount);
  TExcelApplication* GetApplication() const { return FApplication; }
  int SheetsCount() const { return static_cast<int>(FSheets.size()); }
  // By name or by 1-based index; no such sheet raises EOleError.
  TExcelWorksheet* Sheets(const Variant& Index);
  TExcelWorksheet* ActiveSheet() const { return FSheets[FActive].get(); }
  void SetActiveSheetIndex(int Index) { FActive = Index; }
  TExcelWorksheet* AddSheet(const AnsiString& Name);
  void RemoveAllSheets() {
    FSheets.clear();
    FActive = 0;
  }
  // Writes the workbook as .xlsx: FileFormat not given or 51 (the server's code of .xlsx). Any
  // other format raises EOleError, and nothing is written.
  void SaveAs(const AnsiString& FileName, const Variant& FileFormat = EmptyParam());
  void Close(bool SaveChanges = false);
  const AnsiString& GetFullName() const { return FFullName; }

 private:
  TExcelApplication* FApplication;
  std::vector<std::unique_ptr<TExcelWorksheet>> FSheets;
  int FActive = 0;
  AnsiString FFullName;
};

class TExcelWorkbooks {
 public:
  explicit TExcelWorkbooks(TExcelApplication* AApplication) : FApplication(AApplication) {}
  TExcelWorkbook* Add();
  // Reads an .xlsx, .ods or .xls workbook (WorkbookFile.h); a missing, foreign or malformed file
  // raises EOleError.
  TExcelWorkbook* Open(const AnsiString& FileName);
  int Count() const { return static_cast<int>(FBooks.size()); }
  TExcelWorkbook* Item(int Index) const { return FBooks[Index - 1].get(); }
  void Remove(TExcelWorkbook* Book);
  void Clear() { FBooks.clear(); }

 private:
  TExcelApplication* FApplication;
  std::vector<std::unique_ptr<TExcelWorkbook>> FBooks;
};

// The active sheet's window: frozen panes.
class TExcelWindow {
 public:
  explicit TExcelWindow(TExcelWorksheet* ASheet) : FSheet(ASheet) {}
  int GetSplitColumn() const { return FSheet->Data().SplitColumn; }
  void SetSplitColumn(int Value) { FSheet->Data().SplitColumn = Value; }
  int GetSplitRow() const { return FSheet->Data().SplitRow; }
  void SetSplitRow(int Value) { FSheet->Data().SplitRow = Value; }
  bool GetFreezePanes() const { return FSheet->Data().FreezePanes; }
  void SetFreezePanes(bool Value) { FSheet->Data().FreezePanes = Value; }
  void Activate() {}

 private:
  TExcelWorksheet* FSheet;
};

class TExcelApplication : public TAutomationObject, public std::enable_shared_from_this<TExcelApplication> {
 public:
  TExcelApplication();
  ~TExcelApplication() override;
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value);
  void SetSheetsInNewWorkbook(int Value) { FSheetsInNewWorkbook = Value < 1 ? 1 : Value; }
  int GetSheetsInNewWorkbook() const { return FSheetsInNewWorkbook; }
  bool GetDisplayAlerts() const { return FDisplayAlerts; }
  void SetDisplayAlerts(bool Value) { FDisplayAlerts = Value; }
  TExcelWorkbooks& Workbooks() { return FWorkbooks; }
  TExcelWorkbook* ActiveWorkbook() const;
  // Raises EOleError without an open workbook.
  TExcelWorksheet* ActiveSheet() const;
  TExcelWindow ActiveWindow() const { return TExcelWindow(ActiveSheet()); }
  void SetActiveWorkbook(TExcelWorkbook* Book) { FActiveBook = Book; }
  void Quit();
  // Where the last shown workbook was saved for the desktop's program.
  const AnsiString& GetShownFileName() const { return FShownFileName; }

 private:
  TExcelWorkbooks FWorkbooks;
  TExcelWorkbook* FActiveBook = nullptr;
  AnsiString FShownFileName;
  int FSheetsInNewWorkbook = 3;
  bool FVisible = false;
  bool FDisplayAlerts = true;
};

// The .xlsx files behind workbooks.
void WriteXlsxFile(const TExcelWorkbook& Book, const AnsiString& FileName);
void ReadXlsxFile(const AnsiString& FileName, TExcelWorkbook& Book);
