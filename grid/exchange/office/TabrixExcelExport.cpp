// The grid to an Excel workbook: the sheet-wide layout first (columns, rows, bands, lines), then
// every cell, frozen panes and hidden columns and rows, then the chosen ending.
#include <algorithm>
#include <string>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/office/ExcelCellExport.h"
#include "grid/exchange/office/ExportShowing.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "grid/model/TabrixCollection.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Font.h"
#include "platform/office/ExcelAddress.h"
#include "platform/office/ExcelApplication.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FilePlaces.h"
#include "platform/system/TextEncoding.h"

namespace {
// The tallest row written: the whole points of the tallest a sheet holds.
constexpr double MaxRowHeightPoints = 409;

std::shared_ptr<TExcelApplication> AcquireExcel(bool MayReuse) {
  std::shared_ptr<TAutomationObject> object;
  if (MayReuse) {
    try {
      object = GetActiveObject("Excel.Application");
    } catch (const EOleError& e) {
      if (OleErrorCode(e) != MK_E_UNAVAILABLE) throw;
    }
  }
  if (!object) object = CreateOleObject("Excel.Application");
  auto excel = std::dynamic_pointer_cast<TExcelApplication>(object);
  if (!excel) throw EOleError("The server is not a spreadsheet application");
  return excel;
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

// A grid position by absolute column and row, ordered column by column.
struct TPosition {
  int A, R;
  auto operator<=>(const TPosition&) const = default;
};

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
    for (int i = Hdr; i < G->GetRowCount(); ++i)
      if (G->GetRowHeights(i) != G->GetDefaultRowHeight()) ++TallRows;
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

  // The workbook's names of the cells whose texts were cut to what a workbook cell holds.
  std::vector<AnsiString> CutCells() const {
    std::vector<AnsiString> names;
    for (const TPosition& p : Cut)
      names.push_back(WideToAnsi(ExcelColumnLetters(p.A + 1 - Hdr)) + std::to_string(p.R + 1 - Hdr));
    return names;
  }

 private:
  // The positions whose texts were cut, column by column once the cells are exported.
  std::vector<TPosition> Cut;

  bool Progress() {
    G->ExportProgress(++Step, Total, Stop);
    return !Stop;
  }

  TExcelRange Block(int Row1, int Col1, int Row2, int Col2) {
    return Sheet->Range(Sheet->Cells(Row1, Col1), Sheet->Cells(Row2, Col2));
  }

  void ColumnDefaults() {
    for (int a = Hdr; a < G->GetAbsoluteColCount(); ++a) {
      TExcelRange c = Sheet->Columns(Variant(a + 1 - Hdr));
      TTabrixColumn* column = G->GetAbsoluteCols(a);
      c.SetWrapText(column->GetWordWrap());
      c.SetShrinkToFit(!column->GetWordWrap());
      // Characters per point of the new sheet, read back from Excel.
      double charsPerPoint = c.GetColumnWidth().AsDouble() / c.GetWidth();
      c.SetColumnWidth(std::min(xl::MaxColumnWidthChars, column->GetWidth() * charsPerPoint * PointsPerInch / DpiX));
      if (column->GetTextLayout() != tlBottom) c.SetVerticalAlignment(TextLayoutToExcel(column->GetTextLayout()));
      if (column->GetHorizontalAlignment() != haGeneral)
        c.SetHorizontalAlignment(HorizontalAlignmentToExcel(column->GetHorizontalAlignment()));
      TFont* font = column->CalcFont();
      TExcelFont f = c.Font();
      f.SetName(font->GetName());
      f.SetSize(font->GetSize());
      f.SetColor(ColorToRGB(font->GetColor()));
      TFontStyles style = font->GetStyle();
      if (style.Contains(fsBold)) f.SetBold(true);
      if (style.Contains(fsItalic)) f.SetItalic(true);
      if (style.Contains(fsUnderline)) f.SetUnderline(Variant(true));
      if (style.Contains(fsStrikeOut)) f.SetStrikethrough(true);
      if (!Progress()) return;
    }
  }

  double RowHeightPoints(int Pixels) const {
    return std::min(MaxRowHeightPoints, static_cast<double>(Pixels) / DpiY * PointsPerInch);
  }

  void RowHeights() {
    Sheet->Rows().SetRowHeight(RowHeightPoints(G->GetDefaultRowHeight()));
    if (!Progress()) return;
    // Each height goes to its own row of the sheet, which counts hidden rows too.
    for (int i = Hdr; i < G->GetRowCount(); ++i)
      if (G->GetRowHeights(i) != G->GetDefaultRowHeight()) {
        Sheet->Rows(G->RowAbsoluteNumber(i) + 1 - Hdr).SetRowHeight(RowHeightPoints(G->GetRowHeights(i)));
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
    const TBand bandList[6] = {
        {FixedRows > 0, 1, 1, FixedRows, Cols + 1, 11, tbxoFixedVertLine, true},
        {FixedRows > 0, 1, 1, FixedRows + 1, Cols, 12, tbxoFixedHorzLine, true},
        {FixedCols > 0, 1, 1, Rows, FixedCols + 1, 11, tbxoFixedVertLine, true},
        {FixedCols > 0, 1, 1, Rows + 1, FixedCols, 12, tbxoFixedHorzLine, true},
        {Rows > FixedRows, FixedRows + 1, FixedCols + 1, Rows, Cols + 1, 11, tbxoVertLine, false},
        {Rows > FixedRows, FixedRows + 1, FixedCols + 1, Rows + 1, Cols, 12, tbxoHorzLine, false}};
    for (const TBand& b : bandList)
      if (b.Present) {
        SetLinesByWidth(Block(b.Row1, b.Col1, b.Row2, b.Col2).Borders(b.Index), G->GetOptions().Contains(b.Option),
                        G->GetGridLineWidth());
        if (!Progress()) return;
      }
    for (const TBand& b : bandList)
      if (b.Present) {
        TColor color = b.Fixed ? G->GetFixedGridLineColor() : G->GetGridLineColor();
        Block(b.Row1, b.Col1, b.Row2, b.Col2).Borders(b.Index).SetColor(ColorToRGB(color));
        if (!Progress()) return;
      }
  }

  void ColumnLines() {
    for (int a = Hdr; a < G->GetAbsoluteColCount(); ++a) {
      int x = a + 1 - Hdr;
      TTabrixColumn* column = G->GetAbsoluteCols(a);
      bool fixed = a < G->GetAbsoluteFixedCols();
      TExcelRange r = Block(1, x, std::max(1, Rows), x);
      if (ColorToRGB(column->GetColor()) != ColorToRGB(fixed ? G->GetFixedColor() : G->GetColor()))
        r.Interior().SetColor(ColorToRGB(column->GetColor()));
      if (column->GetGridLineWidth() != G->GetGridLineWidth())
        SetOwnLineWidth(r.Borders(10), column->GetGridLineWidth());
      if (ColorToRGB(column->GetGridLineColor()) !=
          ColorToRGB(fixed ? G->GetFixedGridLineColor() : G->GetGridLineColor()))
        r.Borders(10).SetColor(ColorToRGB(column->GetGridLineColor()));
      if (!Progress()) return;
    }
  }

  void RowLines() {
    TTabrixCollection* used = G->GetUsedRows();
    for (int i = 0; i < used->GetCount(); ++i) {
      auto* row = static_cast<TTabrixRow*>(used->GetItem(i));
      int y = row->GetAbsoluteNumber() + 1 - Hdr;
      if (y >= 1 && Cols >= 1) {
        TExcelRange r = Block(y, 1, y, Cols);
        if (row->GetGridLineWidth() != G->GetGridLineWidth()) SetOwnLineWidth(r.Borders(9), row->GetGridLineWidth());
        if (row->GetGridLineColor() != G->GetGridLineColor())
          r.Borders(9).SetColor(ColorToRGB(row->GetGridLineColor()));
      }
      if (!Progress()) return;
    }
  }

  // Without a drawing hook the positions go row by row, as the sheet keeps its cells: what the
  // file lists in the order of the positions column by column keeps that order, since the merged
  // blocks (the file lists merges as they were made) and the pictures go after the plain cells,
  // column by column, and the cut texts are named so; a position changes only itself, so the
  // order it goes in changes nothing else. A drawing hook hears the cells column by column, as
  // the grid hands them out, so with one they go so, each merged block in its place.
  void Cells() {
    std::vector<TTabrixColumn*> columns;
    for (int a = Hdr; a < G->GetAbsoluteColCount(); ++a) columns.push_back(G->GetAbsoluteCols(a));
    const bool byColumns = static_cast<bool>(G->OnGetDrawState);
    const int outerEnd = byColumns ? G->GetAbsoluteColCount() : G->GetAbsoluteRowCount();
    const int innerEnd = byColumns ? G->GetAbsoluteRowCount() : G->GetAbsoluteColCount();
    std::vector<TPosition> merged, pictured;
    for (int outer = Hdr; outer < outerEnd; ++outer)
      for (int inner = Hdr; inner < innerEnd; ++inner) {
        const TPosition p = byColumns ? TPosition{outer, inner} : TPosition{inner, outer};
        // A position inside a merged block belongs to the block's top-left cell; a position
        // without a cell gets one, as the grid makes it when asked for its cell.
        TTabrixCell* covering = G->ReadAbsoluteCell(p.A, p.R);
        if (!covering || (covering->GetAbsoluteCol() == p.A && covering->GetAbsoluteRow() == p.R)) {
          TTabrixCell* cell = covering ? covering : G->GetAbsoluteCells(p.A, p.R);
          if (cell->ReadFPicture()) pictured.push_back(p);
          if (!cell->GetMerged()) {
            if (ExportCellToExcel(G, Sheet, columns[p.A - Hdr], cell, p.R + 1 - Hdr, p.A + 1 - Hdr, true, true))
              Cut.push_back(p);
          } else if (byColumns) {
            ExportMergedBlock(p, columns[p.A - Hdr]);
          } else {
            merged.push_back(p);
          }
        }
        if (!Progress()) return;
      }
    std::sort(merged.begin(), merged.end());
    for (const TPosition& p : merged) ExportMergedBlock(p, columns[p.A - Hdr]);
    std::sort(pictured.begin(), pictured.end());
    for (const TPosition& p : pictured)
      ExportCellPicture(G, Sheet, G->ReadAbsoluteCell(p.A, p.R), p.R + 1 - Hdr, p.A + 1 - Hdr);
    std::sort(Cut.begin(), Cut.end());
  }

  void ExportMergedBlock(const TPosition& P, TTabrixColumn* Column) {
    TTabrixCell* cell = G->ReadAbsoluteCell(P.A, P.R);
    const int row = P.R + 1 - Hdr, col = P.A + 1 - Hdr;
    ExportCellToExcel(G, Sheet, Column, cell, row, col, true, false);
    TExcelRange merged = Block(row, col, row + cell->GetAddRows(), col + cell->GetAddCols());
    merged.Merge(false);
    ExportCellBorderToExcel(cell, merged);
    if (ExportCellToExcel(G, Sheet, Column, cell, row, col, false, true)) Cut.push_back(P);
  }

  void FrozenPanes() {
    TExcelWindow window = Excel->ActiveWindow();
    if (FixedCols > 0) window.SetSplitColumn(FixedCols);
    if (FixedRows > 0) window.SetSplitRow(FixedRows);
    window.SetFreezePanes(true);
    Progress();
  }

  void HiddenColumnsAndRows() {
    for (int i = 0; i < G->GetHiddenColCount(); ++i) {
      Sheet->Columns(Variant(AnsiToWide(G->GetHiddenCols(i)->GetA1Name()))).SetHidden(true);
      if (!Progress()) return;
    }
    for (int i = 0; i < G->GetHiddenRowCount(); ++i) {
      Sheet->Rows(G->GetHiddenRows(i)->GetAbsoluteNumber() + 1 - Hdr).SetHidden(true);
      if (!Progress()) return;
    }
  }
};

bool RunExport(TTabrix* Grid, int Mode, const AnsiString& FileName, unsigned FileFormat) {
  if (Grid->CheckEditorMode()) return false;
  bool result = Grid->DoExportToExcel(Mode, FileName, FileFormat);
  Grid->CheckAlwaysShowEditor();
  return result;
}

void Finish(TExcelExport& E, int Mode, const AnsiString& FileName, unsigned FileFormat) {
  TExcelWorksheet* sheet = E.Sheet;
  if (Mode != 2) {
    // The line ranges reach one column and one row past the grid; they go again.
    TExcelRange used = sheet->UsedRange();
    used.Columns(used.ColumnsCount()).Delete();
    used = sheet->UsedRange();
    used.Rows(used.RowsCount()).EntireRow().Delete();
  }
  if (Mode == 1) {
    sheet->Cells(1, 1).Select();
    E.Excel->SetDisplayAlerts(false);
    AnsiString name = InProgramFolder(FileName);
    if (FileFormat == 0)
      E.Book->SaveAs(name);
    else
      E.Book->SaveAs(name, Variant(static_cast<int>(FileFormat)));
    E.Excel->Quit();
  } else if (Mode == 0) {
    sheet->Cells(1, 1).Select();
    ShowExportedDocument([&] { E.Excel->SetVisible(true); });
    E.Excel->ActiveWindow().Activate();
  } else {
    if (E.Rows >= 1 && E.Cols >= 1) sheet->Range(sheet->Cells(1, 1), sheet->Cells(E.Rows, E.Cols)).Copy();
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
  TOleInitialization ole;
  std::shared_ptr<TExcelApplication> excel;
  bool wasVisible = false;
  try {
    excel = AcquireExcel(Mode == 0);
    wasVisible = excel->GetVisible();
    if (wasVisible) excel->SetVisible(false);
  } catch (const std::exception&) {
    return false;
  }
  try {
    TExcelExport e(this, excel.get());
    e.BuildSheet();
    if (!e.Stop) {
      Finish(e, Mode, FileName, FileFormat);
      // The workbook is written, but not all of the grid is in it.
      if (const std::vector<AnsiString> cut = e.CutCells(); !cut.empty()) ShowMessage(CutTextsMessage(cut));
    } else if (!wasVisible) {
      excel->SetDisplayAlerts(false);
      excel->Quit();
    } else {
      e.Book->Close(false);
      excel->SetVisible(true);
    }
    return !e.Stop;
  } catch (const std::exception&) {
    try {
      excel->SetDisplayAlerts(false);
      excel->Quit();
    } catch (const std::exception&) {}
    return false;
  }
}
