// The grid to an Excel workbook: the sheet-wide layout first (columns, rows, bands, lines), then
// every cell, frozen panes and hidden columns and rows, then the chosen ending.
#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCollection.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixRow.h"
#include "grid/exchange/office/ExcelCellExport.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "platform/graphics/Font.h"
#include "platform/office/ExcelApplication.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FilePlaces.h"
#include "platform/system/TextEncoding.h"

namespace {
// The tallest row and the widest column a sheet holds.
constexpr double MaxRowHeightPoints = 409;
constexpr double MaxColumnWidthChars = 255;

std::shared_ptr<TExcelApplication> AcquireExcel(bool MayReuse) {
  std::shared_ptr<TAutomationObject> Object;
  if (MayReuse) {
    try {
      Object = GetActiveObject("Excel.Application");
    } catch (const EOleError& E) {
      if (OleErrorCode(E) != MK_E_UNAVAILABLE) throw;
    }
  }
  if (!Object) Object = CreateOleObject("Excel.Application");
  auto Excel = std::dynamic_pointer_cast<TExcelApplication>(Object);
  if (!Excel) throw EOleError("The server is not a spreadsheet application");
  return Excel;
}

// Band and column lines by the grid's line width.
void SetLinesByWidth(TExcelBorders Lines, bool On, int Width) {
  if (!On || Width == 0)
    Lines.SetLineStyle(xl::None);
  else if (Width == 1)
    Lines.SetLineStyle(xl::Continuous);
  else
    Lines.SetWeight(Width == 2 ? xl::Medium : xl::Thick);
}

void SetOwnLineWidth(TExcelBorders Lines, int Width) {
  if (Width == 0)
    Lines.SetLineStyle(xl::None);
  else
    Lines.SetWeight(Width == 1 ? xl::Thin : Width == 2 ? xl::Medium : xl::Thick);
}

class TExcelExport {
 public:
  TExcelExport(TTabrix* AGrid, TExcelApplication* AExcel) : G(AGrid), Excel(AExcel) {
    Hdr = G->GetSpreadsheetHeaders();
    Rows = G->GetAbsoluteRowCount() - Hdr;
    Cols = G->GetAbsoluteColCount() - Hdr;
    FixedRows = std::max(0, G->GetAbsoluteFixedRows() - Hdr);
    FixedCols = std::max(0, G->GetAbsoluteFixedCols() - Hdr);
    DpiX = CanvasPixelsPerInchX(nullptr);
    DpiY = CanvasPixelsPerInchY(nullptr);
    for (int I = Hdr; I < G->GetRowCount(); ++I)
      if (G->GetRowHeights(I) != G->GetDefaultRowHeight()) ++TallRows;
    Total = 2 * Cols + 1 + G->GetHiddenColCount() + G->GetHiddenRowCount() + G->GetUsedRows()->GetCount() +
            Cols * Rows + TallRows + 5 * (FixedRows > 0) + 5 * (FixedCols > 0) + 5 * (Rows > FixedRows) +
            (FixedRows > 0 || FixedCols > 0);
  }

  void BuildSheet() {
    Excel->SetSheetsInNewWorkbook(1);
    Book = Excel->Workbooks().Add();
    Sheet = Excel->ActiveSheet();
    ColumnDefaults();
    if (!Stop) RowHeights();
    if (!Stop) Bands();
    if (!Stop) ColumnLines();
    if (!Stop) RowLines();
    if (!Stop) Cells();
    if (!Stop && (FixedCols > 0 || FixedRows > 0)) FrozenPanes();
    if (!Stop) HiddenColumnsAndRows();
  }

  TTabrix* G;
  TExcelApplication* Excel;
  TExcelWorkbook* Book = nullptr;
  TExcelWorksheet* Sheet = nullptr;
  int Hdr, Rows, Cols, FixedRows, FixedCols, DpiX, DpiY, TallRows = 0, Total, Step = 0;
  bool Stop = false;

 private:
  bool Progress() {
    G->ExportProgress(++Step, Total, Stop);
    return !Stop;
  }

  TExcelRange Block(int Row1, int Col1, int Row2, int Col2) {
    return Sheet->Range(Sheet->Cells(Row1, Col1), Sheet->Cells(Row2, Col2));
  }

  void ColumnDefaults() {
    for (int A = Hdr; A < G->GetAbsoluteColCount(); ++A) {
      TExcelRange C = Sheet->Columns(Variant(A + 1 - Hdr));
      TTabrixColumn* Column = G->GetAbsoluteCols(A);
      C.SetWrapText(Column->GetWordWrap());
      C.SetShrinkToFit(!Column->GetWordWrap());
      // Characters per point of the new sheet, read back from Excel.
      double CharsPerPoint = C.GetColumnWidth().AsDouble() / C.GetWidth();
      C.SetColumnWidth(std::min(MaxColumnWidthChars, Column->GetWidth() * CharsPerPoint * 72 / DpiX));
      if (Column->GetTextLayout() != tlBottom) C.SetVerticalAlignment(TextLayoutToExcel(Column->GetTextLayout()));
      if (Column->GetHorizontalAlignment() != haGeneral)
        C.SetHorizontalAlignment(HorizontalAlignmentToExcel(Column->GetHorizontalAlignment()));
      TFont* Font = Column->CalcFont();
      TExcelFont F = C.Font();
      F.SetName(Font->GetName());
      F.SetSize(Font->GetSize());
      F.SetColor(ColorToRGB(Font->GetColor()));
      TFontStyles Style = Font->GetStyle();
      if (Style.Contains(fsBold)) F.SetBold(true);
      if (Style.Contains(fsItalic)) F.SetItalic(true);
      if (Style.Contains(fsUnderline)) F.SetUnderline(Variant(true));
      if (Style.Contains(fsStrikeOut)) F.SetStrikethrough(true);
      if (!Progress()) return;
    }
  }

  double RowHeightPoints(int Pixels) const {
    return std::min(MaxRowHeightPoints, static_cast<double>(Pixels) / DpiY * 72);
  }

  void RowHeights() {
    Sheet->Rows().SetRowHeight(RowHeightPoints(G->GetDefaultRowHeight()));
    if (!Progress()) return;
    // Each height goes to its own row of the sheet, which counts hidden rows too.
    for (int I = Hdr; I < G->GetRowCount(); ++I)
      if (G->GetRowHeights(I) != G->GetDefaultRowHeight()) {
        Sheet->Rows(G->RowAbsoluteNumber(I) + 1 - Hdr).SetRowHeight(RowHeightPoints(G->GetRowHeights(I)));
        if (!Progress()) return;
      }
  }

  void Fill(int Row1, int Col1, int Row2, int Col2, TColor Color) {
    if (ColorToRGB(Color) != ColorToRGB(clWindow)) Block(Row1, Col1, Row2, Col2).Interior().SetColor(ColorToRGB(Color));
  }

  void Bands() {
    if (FixedRows > 0) {
      Fill(1, 1, FixedRows, Cols, G->GetFixedColor());
      if (!Progress()) return;
    }
    if (FixedCols > 0) {
      Fill(1, 1, Rows, FixedCols, G->GetFixedColor());
      if (!Progress()) return;
    }
    if (Rows > FixedRows) {
      Fill(FixedRows + 1, FixedCols + 1, Rows, Cols, G->GetColor());
      if (!Progress()) return;
    }
    struct TBand {
      bool Present;
      int Row1, Col1, Row2, Col2, Index;
      TTabrixOption Option;
      bool Fixed;
    };
    const TBand BandList[6] = {
        {FixedRows > 0, 1, 1, FixedRows, Cols + 1, 11, tbxoFixedVertLine, true},
        {FixedRows > 0, 1, 1, FixedRows + 1, Cols, 12, tbxoFixedHorzLine, true},
        {FixedCols > 0, 1, 1, Rows, FixedCols + 1, 11, tbxoFixedVertLine, true},
        {FixedCols > 0, 1, 1, Rows + 1, FixedCols, 12, tbxoFixedHorzLine, true},
        {Rows > FixedRows, FixedRows + 1, FixedCols + 1, Rows, Cols + 1, 11, tbxoVertLine, false},
        {Rows > FixedRows, FixedRows + 1, FixedCols + 1, Rows + 1, Cols, 12, tbxoHorzLine, false}};
    for (const TBand& B : BandList)
      if (B.Present) {
        SetLinesByWidth(Block(B.Row1, B.Col1, B.Row2, B.Col2).Borders(B.Index), G->GetOptions().Contains(B.Option),
                        G->GetGridLineWidth());
        if (!Progress()) return;
      }
    for (const TBand& B : BandList)
      if (B.Present) {
        TColor Color = B.Fixed ? G->GetFixedGridLineColor() : G->GetGridLineColor();
        Block(B.Row1, B.Col1, B.Row2, B.Col2).Borders(B.Index).SetColor(ColorToRGB(Color));
        if (!Progress()) return;
      }
  }

  void ColumnLines() {
    for (int A = Hdr; A < G->GetAbsoluteColCount(); ++A) {
      int X = A + 1 - Hdr;
      TTabrixColumn* Column = G->GetAbsoluteCols(A);
      bool Fixed = A < G->GetAbsoluteFixedCols();
      TExcelRange R = Block(1, X, std::max(1, Rows), X);
      if (ColorToRGB(Column->GetColor()) != ColorToRGB(Fixed ? G->GetFixedColor() : G->GetColor()))
        R.Interior().SetColor(ColorToRGB(Column->GetColor()));
      if (Column->GetGridLineWidth() != G->GetGridLineWidth())
        SetOwnLineWidth(R.Borders(10), Column->GetGridLineWidth());
      if (ColorToRGB(Column->GetGridLineColor()) !=
          ColorToRGB(Fixed ? G->GetFixedGridLineColor() : G->GetGridLineColor()))
        R.Borders(10).SetColor(ColorToRGB(Column->GetGridLineColor()));
      if (!Progress()) return;
    }
  }

  void RowLines() {
    TTabrixCollection* Used = G->GetUsedRows();
    for (int I = 0; I < Used->GetCount(); ++I) {
      auto* Row = static_cast<TTabrixRow*>(Used->GetItem(I));
      int Y = Row->GetAbsoluteNumber() + 1 - Hdr;
      if (Y >= 1 && Cols >= 1) {
        TExcelRange R = Block(Y, 1, Y, Cols);
        if (Row->GetGridLineWidth() != G->GetGridLineWidth()) SetOwnLineWidth(R.Borders(9), Row->GetGridLineWidth());
        if (Row->GetGridLineColor() != G->GetGridLineColor())
          R.Borders(9).SetColor(ColorToRGB(Row->GetGridLineColor()));
      }
      if (!Progress()) return;
    }
  }

  void Cells() {
    for (int A = Hdr; A < G->GetAbsoluteColCount(); ++A)
      for (int R = Hdr; R < G->GetAbsoluteRowCount(); ++R) {
        ExportPosition(A, R);
        if (!Progress()) return;
      }
  }

  void ExportPosition(int A, int R) {
    // A position inside a merged block belongs to the block's top-left cell.
    TTabrixCell* Covering = G->ReadAbsoluteCell(A, R);
    if (Covering && (Covering->GetAbsoluteCol() != A || Covering->GetAbsoluteRow() != R)) return;
    TTabrixCell* Cell = G->GetAbsoluteCells(A, R);
    TTabrixColumn* Column = G->GetAbsoluteCols(A);
    int Row = R + 1 - Hdr, Col = A + 1 - Hdr;
    if (!Cell->GetMerged()) return ExportCellToExcel(G, Sheet, Column, Cell, Row, Col, true, true);
    ExportCellToExcel(G, Sheet, Column, Cell, Row, Col, true, false);
    TExcelRange Merged = Block(Row, Col, Row + Cell->GetAddRows(), Col + Cell->GetAddCols());
    Merged.Merge(false);
    ExportCellBorderToExcel(Cell, Merged);
    ExportCellToExcel(G, Sheet, Column, Cell, Row, Col, false, true);
  }

  void FrozenPanes() {
    TExcelWindow Window = Excel->ActiveWindow();
    if (FixedCols > 0) Window.SetSplitColumn(FixedCols);
    if (FixedRows > 0) Window.SetSplitRow(FixedRows);
    Window.SetFreezePanes(true);
    Progress();
  }

  void HiddenColumnsAndRows() {
    for (int I = 0; I < G->GetHiddenColCount(); ++I) {
      Sheet->Columns(Variant(AnsiToWide(G->GetHiddenCols(I)->GetA1Name()))).SetHidden(true);
      if (!Progress()) return;
    }
    for (int I = 0; I < G->GetHiddenRowCount(); ++I) {
      Sheet->Rows(G->GetHiddenRows(I)->GetAbsoluteNumber() + 1 - Hdr).SetHidden(true);
      if (!Progress()) return;
    }
  }
};

bool RunExport(TTabrix* Grid, int Mode, const AnsiString& FileName, unsigned FileFormat) {
  if (Grid->CheckEditorMode()) return false;
  bool Result = Grid->DoExportToExcel(Mode, FileName, FileFormat);
  Grid->CheckAlwaysShowEditor();
  return Result;
}

void Finish(TExcelExport& E, int Mode, const AnsiString& FileName, unsigned FileFormat) {
  TExcelWorksheet* Sheet = E.Sheet;
  if (Mode != 2) {
    // The line ranges reach one column and one row past the grid; they go again.
    TExcelRange Used = Sheet->UsedRange();
    Used.Columns(Used.ColumnsCount()).Delete();
    Used = Sheet->UsedRange();
    Used.Rows(Used.RowsCount()).EntireRow().Delete();
  }
  if (Mode == 1) {
    Sheet->Cells(1, 1).Select();
    E.Excel->SetDisplayAlerts(false);
    AnsiString Name = InProgramFolder(FileName);
    if (FileFormat == 0)
      E.Book->SaveAs(Name);
    else
      E.Book->SaveAs(Name, Variant(static_cast<int>(FileFormat)));
    E.Excel->Quit();
  } else if (Mode == 0) {
    Sheet->Cells(1, 1).Select();
    E.Excel->SetVisible(true);
    E.Excel->ActiveWindow().Activate();
  } else {
    if (E.Rows >= 1 && E.Cols >= 1) Sheet->Range(Sheet->Cells(1, 1), Sheet->Cells(E.Rows, E.Cols)).Copy();
    E.Excel->SetDisplayAlerts(false);
    E.Excel->Quit();
  }
}
}  // namespace

bool TTabrix::ExportToExcel() { return RunExport(this, 0, "", 0); }
bool TTabrix::ExportToExcelClipboard() { return RunExport(this, 2, "", 0); }
bool TTabrix::ExportToExcelFile(const AnsiString& FileName, unsigned FileFormat) {
  return RunExport(this, 1, FileName, FileFormat);
}

bool TTabrix::DoExportToExcel(int Mode, const AnsiString& FileName, unsigned FileFormat) {
  TOleInitialization Ole;
  std::shared_ptr<TExcelApplication> Excel;
  bool WasVisible = false;
  try {
    Excel = AcquireExcel(Mode == 0);
    WasVisible = Excel->GetVisible();
    if (WasVisible) Excel->SetVisible(false);
  } catch (const std::exception&) {
    return false;
  }
  try {
    TExcelExport E(this, Excel.get());
    E.BuildSheet();
    if (!E.Stop) {
      Finish(E, Mode, FileName, FileFormat);
    } else if (!WasVisible) {
      Excel->SetDisplayAlerts(false);
      Excel->Quit();
    } else {
      E.Book->Close(false);
      Excel->SetVisible(true);
    }
    return !E.Stop;
  } catch (const std::exception&) {
    try {
      Excel->SetDisplayAlerts(false);
      Excel->Quit();
    } catch (const std::exception&) {}
    return false;
  }
}
