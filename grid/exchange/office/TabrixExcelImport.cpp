// One sheet of a workbook file into the grid. Every property is first asked of the whole used
// range; only what Excel reports as mixed (Null) is asked again per column, and what is mixed
// in a column per cell.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "grid/core/DrawingHold.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixCellMargins.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "grid/exchange/office/SheetFormats.h"
#include "grid/formula/FormulaReferences.h"
#include "grid/formula/FormulaText.h"
#include "grid/model/DateTimeFormat.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixErrorValueText.h"
#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/ExcelShownText.h"
#include "platform/system/DateTime.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FilePlaces.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextEncoding.h"

namespace {
// A sheet's date serials count a 29 February 1900 that never was, so its dates up to 28 February
// 1900 are one less than the grid's.
constexpr double kLastSerialBeforeFalseLeapDay = xl::LeapDaySerial - 1;

enum TFontPart { fpName, fpSize, fpColor, fpBold, fpItalic, fpUnderline, fpStrike, FontPartCount };

Variant AskFont(const TExcelRange& R, int Part) {
  TExcelFont f = R.Font();
  switch (Part) {
    case fpName: return f.GetName();
    case fpSize: return f.GetSize();
    case fpColor: return f.GetColor();
    case fpBold: return f.GetBold();
    case fpItalic: return f.GetItalic();
    case fpUnderline: return f.GetUnderline();
    default: return f.GetStrikethrough();
  }
}

// Puts one answer on a font; true when it changed the font.
bool ApplyFontPart(TFont* Font, int Part, const Variant& V) {
  auto setStyle = [&](TFontStyle S, bool On) {
    TFontStyles styles = Font->GetStyle();
    if (styles.Contains(S) == On) return false;
    Font->SetStyle(styles.Assign(S, On));
    return true;
  };
  switch (Part) {
    case fpName:
      if (Font->GetName() == V.AsAnsiString()) return false;
      Font->SetName(V.AsAnsiString());
      return true;
    case fpSize: {
      int size = static_cast<int>(std::nearbyint(V.AsDouble()));
      if (Font->GetSize() == size) return false;
      Font->SetSize(size);
      return true;
    }
    case fpColor:
      if (Font->GetColor() == V.AsInteger()) return false;
      Font->SetColor(V.AsInteger());
      return true;
    case fpBold: return setStyle(fsBold, V.AsBoolean());
    case fpItalic: return setStyle(fsItalic, V.AsBoolean());
    case fpUnderline: return setStyle(fsUnderline, V.AsInteger() != xl::None);
    default: return setStyle(fsStrikeOut, V.AsBoolean());
  }
}

bool FontPartDiffers(TFont* Font, int Part, const Variant& V) {
  TFont copy;
  copy.Assign(Font);
  return ApplyFontPart(&copy, Part, V);
}

bool HorizontalFromExcel(const Variant& V, TTabrixHorizontalAlignment& A) {
  switch (VarIsNull(V) ? xl::General : V.AsInteger()) {
    case xl::General:
    case xl::Fill: A = haGeneral; return true;
    case xl::Left:
    case xl::Justify: A = haLeft; return true;
    case xl::Center:
    case xl::CenterAcrossSelection:
    case xl::Distributed: A = haCenter; return true;
    case xl::Right: A = haRight; return true;
    default: return false;
  }
}

bool VerticalFromExcel(const Variant& V, TTextLayout& L) {
  switch (VarIsNull(V) ? xl::Bottom : V.AsInteger()) {
    case xl::Top:
    case xl::Justify: L = tlTop; return true;
    case xl::Center:
    case xl::Distributed: L = tlCenter; return true;
    case xl::Bottom: L = tlBottom; return true;
    default: return false;
  }
}

// A column width or row height in pixels, within what the grid holds.
int SizeInPixels(double Points, int PixelsPerInch) {
  return std::clamp(PointsToPixels(Points, PixelsPerInch), 0, TCustomGrid::MaxCellExtent);
}

// Excel's border weight as a grid border width; 0 for a weight the grid has no width for.
int BorderWidthFromExcel(const Variant& Weight) {
  if (VarIsNull(Weight)) return 0;
  switch (Weight.AsInteger()) {
    case xl::Hairline:
    case xl::Thin: return 1;
    case xl::Medium: return 2;
    case xl::Thick: return 3;
    default: return 0;
  }
}

// A number format as the grid writes it, and whether it is the general one.
struct TCellFormat {
  WideString Text;
  bool General = false;
};

// What a column answered where the whole range's cells differ; Null where its own cells differ.
struct TColumnAnswers {
  Variant NumberFormat, MergeCells, Horizontal, Vertical, WrapText, Font[FontPartCount], ColorIndex, Fill;
  Variant BorderStyle = Variant::Null(), BorderWeight = Variant::Null();
  // The format every cell of the column has, from the range's answer or the column's.
  std::optional<TCellFormat> Format;
};

// An Excel number format (not Null) as grid formats write it: escaped literal characters quoted,
// without locale tags or a section for texts.
Variant GridFormat(const Variant& NumberFormat) { return Variant(PortableNumberFormat(NumberFormat.AsWideString())); }

// The steps after the cell pass: two plain ones, then the pictures.
constexpr int kClosingSteps = 3;

// A sheet whose used range is whole rows reports no last column: the grid takes this many.
constexpr int kColumnsOfWholeRows = 256;

// The cell margins the grid takes for a sheet, in pixels.
constexpr int kSheetSideMargin = 2;

class TExcelImport {
 public:
  TExcelImport(TTabrix& Grid, TExcelApplication& Excel, TExcelWorksheet& Sheet, bool ImportBorders)
      : FGrid(Grid), FExcel(Excel), FSheet(Sheet), FImportBorders(ImportBorders) {}

  // Replaces the grid's content by the sheet's, reporting each step; stops when a progress
  // handler asks to. Pictures are placed apart, by PlacePictures.
  void Load() {
    FHeaderCells = FGrid.GetSpreadsheetHeaders();
    ReadUsedArea();
    ShowHiddenParts();
    // Asked before the grid is emptied: a used range too large to be read leaves the grid as it was.
    AskRangeWide();
    PrepareGrid();
    FTotal = ((FLastCol - FFirstCol + 1) * (FLastRow - FFirstRow + 1)) + kClosingSteps;
    SheetWideLooks();
    RowHeights();
    for (int x = FFirstCol; x <= FLastCol && !FStop; ++x) ImportColumn(x);
    for (int i = 1; i < kClosingSteps && !FStop; ++i) StepDone();
    HideAgainOnTheSheet();
  }

  bool Stopped() const { return FStop; }
  bool FormulaFound() const { return FFormulaFound; }

  // The columns and rows the sheet hides, hidden in the grid once nothing more is placed by
  // visible numbers; shown again, they have the sheet's sizes. From the last, so that the visible
  // numbers of the others stay.
  void HideSheetsHiddenParts() {
    for (auto x = FHiddenCols.rbegin(); x != FHiddenCols.rend(); ++x) FGrid.HideColumn(GridIndex(*x));
    for (auto y = FHiddenRows.rbegin(); y != FHiddenRows.rend(); ++y) FGrid.HideRow(GridIndex(*y));
  }

  void StepDone() {
    ++FStep;
    FGrid.ImportProgress(FStep, FTotal, FStop);
  }

  // After the import's recalculation: a formula the grid cannot evaluate (a function it lacks, a
  // reference it cannot follow) would turn the sheet's value into an error, so such a cell keeps
  // the value the sheet showed, without the formula. A formula that failed only because it read
  // such a cell works once that cell holds its value, and is kept.
  void KeepSheetResultsOfFailedFormulas() {
    std::vector<std::pair<TTabrixCell*, const TSheetResult*>> failed;
    for (const TSheetResult& result : FSheetResults) {
      TTabrixCell* cell = FGrid.ReadCell(result.Col, result.Row);
      if (cell && !cell->ReadFFormula().empty() && FailedWhereTheSheetDidNot(cell, result.Value))
        failed.emplace_back(cell, &result);
    }
    std::vector<WideString> formulas;
    for (auto [cell, result] : failed) {
      formulas.push_back(cell->ReadFFormula());
      TakeSheetResult(cell, *result);
    }
    for (size_t i = 0; i < failed.size(); ++i) {
      auto [cell, result] = failed[i];
      cell->WriteFFormula(formulas[i]);
      FGrid.AnalyzeExpression(cell, nullptr);
      if (FailedWhereTheSheetDidNot(cell, result->Value)) TakeSheetResult(cell, *result);
    }
  }

  // Each picture goes to the cell it is anchored at, which the sheet's hidden columns and rows do
  // not move; pictures beyond the used range have no cell. True when any cell got one.
  bool PlacePictures() {
    bool placed = false;
    TExcelShapes shapes = FSheet.Shapes();
    for (int i = 1; i <= shapes.Count(); ++i) {
      TExcelShape shape = shapes.Item(i);
      if (shape.TopLeftColumn() > FLastCol || shape.TopLeftRow() > FLastRow) continue;
      std::unique_ptr<TGraphic> graphic = shape.CopyPicture();
      FGrid.GetCells(GridIndex(shape.TopLeftColumn()), GridIndex(shape.TopLeftRow()))
          ->GetPicture()
          ->SetGraphic(graphic.get());
      placed = true;
    }
    return placed;
  }

 private:
  // Each imported formula cell with the value the sheet showed for it.
  struct TSheetResult {
    int Col, Row;
    Variant Value;
  };

  // What the whole used range answered; Null where its cells differ.
  struct TRangeAnswers {
    Variant Value, HasFormula, Formula, NumberFormat, MergeCells, Horizontal, Vertical, WrapText, Font[FontPartCount],
        BorderStyle, BorderWeight;
    bool HasComments = false;
  };

  TTabrix& FGrid;
  TExcelApplication& FExcel;
  TExcelWorksheet& FSheet;
  bool FImportBorders;
  // The heading column and row the grid shows before the sheet's first, 0 or 1.
  int FHeaderCells = 0;
  // The used range, in the sheet's numbering from 1.
  int FFirstCol = 1;
  int FFirstRow = 1;
  int FLastCol = 1;
  int FLastRow = 1;
  int FStep = 0;
  int FTotal = 0;
  bool FStop = false;
  bool FFormulaFound = false;
  // Whether the import merged any cells: the grid it fills starts without merged areas.
  bool FMerged = false;
  TRangeAnswers FRange;
  std::vector<TSheetResult> FSheetResults;
  // Sheet numbers of the hidden columns (up to the used range's last) and rows (of the used range).
  std::vector<int> FHiddenCols;
  std::vector<int> FHiddenRows;

  // The grid's column or row index of the sheet's column or row number.
  int GridIndex(int SheetNumber) const { return SheetNumber - 1 + FHeaderCells; }

  static bool FailedWhereTheSheetDidNot(TTabrixCell* Cell, const Variant& SheetValue) {
    uint32_t code = 0;
    return Cell->ReadFError() || (VarIsError(Cell->GetValue(), code) && !VarIsError(SheetValue, code));
  }

  static void TakeSheetResult(TTabrixCell* Cell, const TSheetResult& Result) {
    Cell->WriteFFormula(WideString());
    Cell->WriteFError(false);
    Cell->StoreValue(Result.Value);
  }

  int DpiX() const { return CanvasPixelsPerInchX(nullptr); }
  int DpiY() const { return CanvasPixelsPerInchY(nullptr); }

  void ReadUsedArea() {
    ParseArea(FSheet.UsedRange().Address(false, false), FFirstCol, FFirstRow, FLastCol, FLastRow);
    const long long positions = static_cast<long long>(FLastCol - FFirstCol + 1) * (FLastRow - FFirstRow + 1);
    if (positions > xl::MaxWalkedPositions)
      throw EOleError("The sheet's used range spans " + std::to_string(positions) + " cells, more than the " +
                      std::to_string(xl::MaxWalkedPositions) + " cells a sheet can have to be imported");
  }

  // An address of whole rows has no column part: the grid takes its columns up to the one whole
  // rows get. An address of whole columns has no row part: every row of the sheet.
  void ParseArea(const WideString& Address, int& FirstCol, int& FirstRow, int& LastCol, int& LastRow) const {
    ParseRangeAddress(Address, FirstCol, FirstRow, LastCol, LastRow);
    if (FirstCol == 0) FirstCol = 1;
    if (LastCol == 0) LastCol = kColumnsOfWholeRows;
    if (FirstRow == 0) FirstRow = 1;
    if (LastRow == 0) LastRow = xl::MaxRows;
  }

  // A hidden column or row measures nothing: the sheet shows it while the import measures it.
  void ShowHiddenParts() {
    TExcelRange columns = FSheet.Range(FSheet.Cells(1, 1), FSheet.Cells(1, FLastCol)).EntireColumn();
    if (!IsFalse(columns.GetHidden()))
      for (int x = 1; x <= FLastCol; ++x) ShowHidden(FSheet.Columns(Variant(x)), x, FHiddenCols);
    TExcelRange rows = FSheet.Range(FSheet.Cells(FFirstRow, 1), FSheet.Cells(FLastRow, 1)).EntireRow();
    if (!IsFalse(rows.GetHidden()))
      for (int y = FFirstRow; y <= FLastRow; ++y) ShowHidden(FSheet.Rows(y), y, FHiddenRows);
  }

  static void ShowHidden(TExcelRange Part, int Number, std::vector<int>& Hidden) {
    if (!Part.GetHidden().AsBoolean()) return;
    Hidden.push_back(Number);
    Part.SetHidden(false);
  }

  static bool IsFalse(const Variant& Answer) { return !VarIsNull(Answer) && !Answer.AsBoolean(); }

  // The sheet's workbook is left as it was opened.
  void HideAgainOnTheSheet() {
    for (int x : FHiddenCols) FSheet.Columns(Variant(x)).SetHidden(true);
    for (int y : FHiddenRows) FSheet.Rows(y).SetHidden(true);
  }

  // An empty grid of the sheet's size, its margins, frozen panes and the widths of the columns
  // left of the used range.
  void PrepareGrid() {
    FGrid.Reset();
    TTabrixCellMargins* margins = FGrid.GetCellMargins();
    margins->SetLeft(kSheetSideMargin);
    margins->SetRight(kSheetSideMargin);
    margins->SetTop(0);
    margins->SetBottom(0);
    FGrid.SetColCount(FHeaderCells + FLastCol);
    FGrid.SetRowCount(FHeaderCells + FLastRow);
    // The cell pass makes a cell at every position of the used range: the store takes room for
    // them at once, not by doubling.
    FGrid.GetUsedCells()->ReserveItems(static_cast<size_t>(FLastCol - FFirstCol + 1) * (FLastRow - FFirstRow + 1));
    FrozenPanes();
    for (int x = 1; x < FFirstCol; ++x)
      FGrid.SetColWidths(GridIndex(x), SizeInPixels(FSheet.Columns(Variant(x)).GetWidth(), DpiX()));
  }

  void FrozenPanes() {
    TExcelWindow window = FExcel.ActiveWindow();
    const bool frozen = window.GetFreezePanes();
    FGrid.SetFixedCols(FHeaderCells + (frozen ? window.GetSplitColumn() : 0));
    FGrid.SetFixedRows(FHeaderCells + (frozen ? window.GetSplitRow() : 0));
    // The fixed counts may have switched the headings off.
    if (FHeaderCells && !FGrid.GetSpreadsheetHeaders()) FGrid.SetSpreadsheetHeaders(true);
  }

  TExcelRange UsedArea() { return FSheet.Range(FSheet.Cells(FFirstRow, FFirstCol), FSheet.Cells(FLastRow, FLastCol)); }

  void AskRangeWide() {
    TExcelRange used = UsedArea();
    FRange.HasFormula = used.GetHasFormula();
    if (!IsFalse(FRange.HasFormula)) FRange.Formula = used.GetFormula();
    FRange.BorderStyle = used.Borders().GetLineStyle();
    FRange.BorderWeight = used.Borders().GetWeight();
    FRange.Value = used.GetValue();
    FRange.NumberFormat = used.GetNumberFormat();
    if (!VarIsNull(FRange.NumberFormat)) FRange.NumberFormat = GridFormat(FRange.NumberFormat);
    FRange.MergeCells = used.GetMergeCells();
    FRange.Horizontal = used.GetHorizontalAlignment();
    FRange.Vertical = used.GetVerticalAlignment();
    FRange.WrapText = used.GetWrapText();
    for (int p = 0; p < FontPartCount; ++p) FRange.Font[p] = AskFont(used, p);
    FRange.HasComments = FSheet.CommentsCount() > 0;
  }

  // The fill and font parts the whole range shares become the grid's own.
  void SheetWideLooks() {
    // A sheet of several fills has no one grid colour: the grid keeps its own.
    Variant fill = UsedArea().Interior().GetColor();
    if (!VarIsNull(fill)) FGrid.SetColor(fill.AsInteger());
    for (int p = 0; p < FontPartCount; ++p)
      if (!VarIsNull(FRange.Font[p])) ApplyFontPart(FGrid.GetFont(), p, FRange.Font[p]);
  }

  void RowHeights() {
    Variant height = UsedArea().GetRowHeight();
    if (!VarIsNull(height)) {
      FGrid.SetDefaultRowHeight(SizeInPixels(height.AsDouble(), DpiY()));
      return;
    }
    for (int y = FFirstRow; y <= FLastRow; ++y)
      FGrid.SetRowHeights(GridIndex(y), SizeInPixels(FSheet.Rows(y).GetRowHeight().AsDouble(), DpiY()));
  }

  // The column's own settings from what it answers where the range's cells differ, then its cells.
  void ImportColumn(int X) {
    TTabrixColumn* column = FGrid.GetCols(GridIndex(X));
    TExcelRange sheetColumn = FSheet.Columns(Variant(X));
    column->SetWidth(SizeInPixels(sheetColumn.GetWidth(), DpiX()));
    TColumnAnswers answers;
    ColumnFormat(column, sheetColumn, answers);
    if (VarIsNull(FRange.MergeCells)) answers.MergeCells = sheetColumn.GetMergeCells();
    ColumnAlignments(column, sheetColumn, answers);
    ColumnWrap(column, sheetColumn, answers);
    ColumnFont(column, sheetColumn, answers);
    if (VarIsNull(FRange.BorderStyle) || VarIsNull(FRange.BorderWeight)) {
      answers.BorderStyle = sheetColumn.Borders().GetLineStyle();
      answers.BorderWeight = sheetColumn.Borders().GetWeight();
    }
    answers.ColorIndex = sheetColumn.Interior().GetColorIndex();
    answers.Fill = sheetColumn.Interior().GetColor();
    if (!VarIsNull(answers.Fill)) {
      column->SetColor(answers.Fill.AsInteger());
      column->SetFixedRowsColor(column->GetColor());
    }
    const Variant& format = VarIsNull(FRange.NumberFormat) ? answers.NumberFormat : FRange.NumberFormat;
    if (!VarIsNull(format)) answers.Format = CellFormat(format.AsWideString());
    for (int y = FFirstRow; y <= FLastRow && !FStop; ++y) {
      ++FStep;
      ImportCell(X, y, answers);
      FGrid.ImportProgress(FStep, FTotal, FStop);
    }
  }

  void ColumnFormat(TTabrixColumn* Column, TExcelRange& SheetColumn, TColumnAnswers& Answers) {
    if (!VarIsNull(FRange.NumberFormat)) return;
    Answers.NumberFormat = SheetColumn.GetNumberFormat();
    if (VarIsNull(Answers.NumberFormat)) return;
    Answers.NumberFormat = GridFormat(Answers.NumberFormat);
    if (IsGeneralFormatName(Answers.NumberFormat.AsWideString())) return;
    // Values typed later show in the column's format: one that the grid shows as the sheet does.
    bool exact = true;
    const WideString gridFormat = ExcelFormatToGrid(Answers.NumberFormat.AsWideString(), 0, exact);
    if (!exact) return;
    Column->SetFormat(gridFormat);
    Column->SetFixedRowsFormat(gridFormat);
  }

  void ColumnAlignments(TTabrixColumn* Column, TExcelRange& SheetColumn, TColumnAnswers& Answers) {
    Answers.Horizontal = VarIsNull(FRange.Horizontal) ? SheetColumn.GetHorizontalAlignment() : FRange.Horizontal;
    Answers.Vertical = VarIsNull(FRange.Vertical) ? SheetColumn.GetVerticalAlignment() : FRange.Vertical;
    TTabrixHorizontalAlignment horizontal;
    if (!VarIsNull(Answers.Horizontal) && HorizontalFromExcel(Answers.Horizontal, horizontal)) {
      Column->SetHorizontalAlignment(horizontal);
      Column->SetFixedRowsHorizontalAlignment(horizontal);
    }
    TTextLayout vertical;
    if (!VarIsNull(Answers.Vertical) && VerticalFromExcel(Answers.Vertical, vertical)) {
      Column->SetTextLayout(vertical);
      Column->SetFixedRowsTextLayout(vertical);
    }
  }

  void ColumnWrap(TTabrixColumn* Column, TExcelRange& SheetColumn, TColumnAnswers& Answers) {
    Answers.WrapText = VarIsNull(FRange.WrapText) ? SheetColumn.GetWrapText() : FRange.WrapText;
    if (VarIsNull(Answers.WrapText)) return;
    Column->SetWordWrap(Answers.WrapText.AsBoolean());
    Column->SetFixedRowsWordWrap(Answers.WrapText.AsBoolean());
  }

  void ColumnFont(TTabrixColumn* Column, TExcelRange& SheetColumn, TColumnAnswers& Answers) {
    for (int p = 0; p < FontPartCount; ++p) {
      if (!VarIsNull(FRange.Font[p])) continue;
      Answers.Font[p] = AskFont(SheetColumn, p);
      if (!VarIsNull(Answers.Font[p]) && FontPartDiffers(FGrid.GetFont(), p, Answers.Font[p])) {
        ApplyFontPart(Column->GetFont(), p, Answers.Font[p]);
        ApplyFontPart(Column->GetFixedRowsFont(), p, Answers.Font[p]);
      }
    }
  }

  void ImportCell(int X, int Y, const TColumnAnswers& Answers) {
    TTabrixCell* cell = FGrid.GetCells(GridIndex(X), GridIndex(Y));
    if (FMerged && cell->GetStartCol() != cell->GetEndCol()) return;
    TExcelRange sheetCell = FSheet.Cells(Y, X);
    if (IsMerged(sheetCell, Answers)) {
      if (!MergeFromTopLeft(sheetCell, X, Y)) return;
      cell = FGrid.GetCells(GridIndex(X), GridIndex(Y));
    }
    ContentOfCell(cell, sheetCell, X, Y, Answers);
    WideString comment;
    if (FRange.HasComments && sheetCell.GetComment(comment)) {
      FGrid.SetShowHint(true);
      cell->WriteFHint(WideToAnsi(comment));
    }
    if (VarIsNull(Answers.ColorIndex) || Answers.ColorIndex.AsInteger() != xl::None) {
      const Variant fill = VarIsNull(Answers.Fill) ? sheetCell.Interior().GetColor() : Answers.Fill;
      if (!VarIsNull(fill)) cell->SetColor(fill.AsInteger());
    }
    CellFont(cell, sheetCell, Answers);
    Alignments(cell, sheetCell, X, Y, Answers);
    if (VarIsNull(Answers.WrapText)) {
      const Variant wrap = sheetCell.GetWrapText();
      if (!VarIsNull(wrap)) cell->SetWordWrap(wrap.AsBoolean());
    }
    if (FImportBorders) Borders(cell, sheetCell, Answers);
  }

  bool IsMerged(TExcelRange& SheetCell, const TColumnAnswers& Answers) {
    if (!VarIsNull(FRange.MergeCells)) return FRange.MergeCells.AsBoolean();
    if (!VarIsNull(Answers.MergeCells)) return Answers.MergeCells.AsBoolean();
    return SheetCell.GetMergeCells().AsBoolean();
  }

  // Merges the cell's merged area when the cell is its top-left one; false for any other cell
  // of the area, which the import skips.
  bool MergeFromTopLeft(TExcelRange& SheetCell, int X, int Y) {
    int firstCol = 0;
    int firstRow = 0;
    int lastCol = 0;
    int lastRow = 0;
    ParseArea(SheetCell.MergeArea().Address(false, false), firstCol, firstRow, lastCol, lastRow);
    if (firstCol != X || firstRow != Y) return false;
    // An area that reaches past the used range (a row merged across the whole sheet) is cut at the
    // grid's edge.
    lastCol = std::min(lastCol, FLastCol);
    lastRow = std::min(lastRow, FLastRow);
    FGrid.DoMergeAbsolute(FGrid.ColumnAbsoluteNumber(GridIndex(firstCol)), FGrid.RowAbsoluteNumber(GridIndex(firstRow)),
                          FGrid.RowAbsoluteNumber(GridIndex(lastRow)), FGrid.ColumnAbsoluteNumber(GridIndex(lastCol)));
    FMerged = true;
    return true;
  }

  static TCellFormat CellFormat(const WideString& Format) { return {Format, IsGeneralFormatName(Format)}; }

  // The cell's formula, value and format.
  void ContentOfCell(TTabrixCell* Cell, TExcelRange& SheetCell, int X, int Y, const TColumnAnswers& Answers) {
    const int index = ((Y - FFirstRow) * (FLastCol - FFirstCol + 1)) + (X - FFirstCol);
    const Variant& value = FRange.Value.Type() & varArray ? FRange.Value.GetElement(index) : FRange.Value;
    const TCellFormat format =
        Answers.Format ? *Answers.Format : CellFormat(GridFormat(SheetCell.GetNumberFormat()).AsWideString());
    CellFormula(Cell, SheetCell, index, value, format.Text);
    if (!VarIsEmpty(value))
      StoreValue(Cell, SheetCell, value, format);
    else if (!Cell->ReadFFormula().empty())
      FormatOfUncomputedFormula(Cell, format);
    if (!Cell->ReadFFormula().empty() && !VarIsEmpty(value))
      FSheetResults.push_back({GridIndex(X), GridIndex(Y), Cell->GetValue()});
  }

  // Some programs store formulas without a value; the grid computes them after the import.
  void CellFormula(TTabrixCell* Cell, TExcelRange& SheetCell, int Index, const Variant& Value,
                   const WideString& Format) {
    // In a range without formulas a cell's formula is the text of its value, and only a text can
    // start with "=".
    if (IsFalse(FRange.HasFormula)) {
      if (Value.Type() == varOleStr || Value.Type() == varString)
        StoreFormula(Cell, Value.AsWideString(), Value, Format, 0, 0);
      return;
    }
    if (TExcelSharedFormula shared; SheetCell.GetSharedFormula(shared))
      return StoreFormula(Cell, shared.Formula, Value, Format, shared.Cols, shared.Rows);
    const Variant formula = FRange.Formula.Type() & varArray ? FRange.Formula.GetElement(Index) : FRange.Formula;
    StoreFormula(Cell, formula.AsWideString(), Value, Format, 0, 0);
  }

  // A formula stored without its value (as some programs write them) has no shown text to check
  // its format against: it keeps a format that the grid shows exactly as the sheet does.
  static void FormatOfUncomputedFormula(TTabrixCell* Cell, const TCellFormat& Format) {
    if (Format.General) return;
    bool exact = true;
    const WideString gridFormat = ExcelFormatToGrid(Format.Text, 0, exact);
    if (exact) Cell->WriteFFormat(gridFormat);
  }

  void CellFont(TTabrixCell* Cell, TExcelRange& SheetCell, const TColumnAnswers& Answers) {
    for (int p = 0; p < FontPartCount; ++p) {
      if (!VarIsNull(FRange.Font[p]) || !VarIsNull(Answers.Font[p])) continue;
      Variant answer = AskFont(SheetCell, p);
      if (!VarIsNull(answer) && FontPartDiffers(Cell->CalcFont(), p, answer)) ApplyFontPart(Cell->GetFont(), p, answer);
    }
  }

  void Borders(TTabrixCell* Cell, TExcelRange& SheetCell, const TColumnAnswers& Answers) {
    TExcelBorders all = SheetCell.Borders();
    Variant style = VarIsNull(Answers.BorderStyle) ? all.GetLineStyle() : Answers.BorderStyle;
    // No line on any edge: nothing to ask edge by edge.
    if (!VarIsNull(style) && style.AsInteger() == xl::None) return;
    Variant color = all.GetColor();
    Variant weight = VarIsNull(Answers.BorderWeight) ? all.GetWeight() : Answers.BorderWeight;
    if (!VarIsNull(style) && !VarIsNull(weight) && !VarIsNull(color) && color.AsInteger() != 0) {
      int width = BorderWidthFromExcel(weight);
      if (width == 0) return;
      TTabrixCellOuterBorder* border = Cell->GetOuterBorder();
      border->SetColor(color.AsInteger());
      border->SetWidth(static_cast<uint8_t>(width));
      return;
    }
    BorderSide(Cell, SheetCell.Borders(xl::EdgeLeft), &TTabrixCellOuterBorder::SetWidthLeft,
               &TTabrixCellOuterBorder::SetColorLeft, &TTabrixCellOuterBorder::SetColorTopLeft,
               &TTabrixCellOuterBorder::SetColorBottomLeft);
    BorderSide(Cell, SheetCell.Borders(xl::EdgeTop), &TTabrixCellOuterBorder::SetWidthTop,
               &TTabrixCellOuterBorder::SetColorTop, &TTabrixCellOuterBorder::SetColorTopLeft,
               &TTabrixCellOuterBorder::SetColorTopRight);
    BorderSide(Cell, SheetCell.Borders(xl::EdgeBottom), &TTabrixCellOuterBorder::SetWidthBottom,
               &TTabrixCellOuterBorder::SetColorBottom, &TTabrixCellOuterBorder::SetColorBottomLeft,
               &TTabrixCellOuterBorder::SetColorBottomRight);
    BorderSide(Cell, SheetCell.Borders(xl::EdgeRight), &TTabrixCellOuterBorder::SetWidthRight,
               &TTabrixCellOuterBorder::SetColorRight, &TTabrixCellOuterBorder::SetColorTopRight,
               &TTabrixCellOuterBorder::SetColorBottomRight);
  }

  // One edge: its colour also colours the two corners at its ends.
  using TWidthSetter = void (TTabrixCellInnerBorder::*)(uint8_t);
  using TColorSetter = void (TTabrixCellInnerBorder::*)(TColor);
  static void BorderSide(TTabrixCell* Cell, const TExcelBorders& Line, TWidthSetter SetWidth, TColorSetter SetColor,
                         TColorSetter SetCorner1, TColorSetter SetCorner2) {
    Variant style = Line.GetLineStyle();
    if (VarIsNull(style) || style.AsInteger() == xl::None) return;
    int width = BorderWidthFromExcel(Line.GetWeight());
    Variant color = Line.GetColor();
    if (width == 0 || VarIsNull(color)) return;
    TTabrixCellOuterBorder* border = Cell->GetOuterBorder();
    TColor c = color.AsInteger();
    (border->*SetWidth)(static_cast<uint8_t>(width));
    (border->*SetColor)(c);
    (border->*SetCorner1)(c);
    (border->*SetCorner2)(c);
  }

  // A formula shared with the first cell of a filled range comes with the cell's distance from
  // that cell, by which its relative references move.
  void StoreFormula(TTabrixCell* Cell, const WideString& Text, const Variant& Value, const WideString& Format,
                    int ColDelta, int RowDelta) {
    if (Text.empty() || Text[0] != u'=') return;
    // A text-formatted cell that shows its own "formula" holds text.
    if (Format == u"@" && (Value.Type() == varOleStr || Value.Type() == varString) && Value.AsWideString() == Text)
      return;
    // A formula that only names the error value it gives is how some programs write an error cell,
    // and one that only calls TRUE() or FALSE() how they write a truth value.
    if (uint32_t code = 0; VarIsError(Value, code) && Text.substr(1) == ErrorValueText(code)) return;
    if (Value.Type() == varBoolean && UpperCaseWide(Text) == (Value.AsBoolean() ? u"=TRUE()" : u"=FALSE()")) return;
    WideString local = Text.substr(1);
    FormulaSeparatorsToLocal(local);
    // Another sheet of the workbook is no grid: such a cell keeps the value the sheet showed.
    if (HasReferenceToOtherGrid(local)) return;
    FFormulaFound = true;
    if (ColDelta == 0 && RowDelta == 0) return Cell->WriteFFormula(local);
    WideString moved;
    ShiftFormulaReferences(local, ColDelta, RowDelta, moved, 1, 1, true);
    Cell->WriteFFormula(moved);
  }

  void StoreValue(TTabrixCell* Cell, TExcelRange& SheetCell, const Variant& Value, const TCellFormat& Format) {
    switch (Value.Type()) {
      case varDouble: return StoreNumber(Cell, SheetCell, Value, Format);
      case varCurrency:
        Cell->StoreValue(Value);
        if (!Format.General) {
          const WideString shown = SheetCell.GetText();
          KeepFormatShowingAlike(Cell, ExcelNumberFormatToGrid(Format.Text, shown, Value.AsDouble()), shown);
        }
        return;
      case varDate: return StoreDate(Cell, SheetCell, Value.AsDateTime(), Format.Text);
      case varBoolean: return Cell->StoreValue(Value);
      default:
        Cell->StoreValue(Value);
        if (!Format.General) Cell->WriteFFormat(Format.Text);
    }
  }

  // The format the grid writes for the sheet's, kept when the cell then shows the text the sheet
  // showed; a format the grid cannot show alike is left out, and the cell shows its value as the
  // grid shows values without a format.
  static void KeepFormatShowingAlike(TTabrixCell* Cell, const WideString& GridFormat, const WideString& Shown) {
    Cell->WriteFFormat(GridFormat);
    if (Cell->GetPlainText() != Shown) Cell->WriteFFormat(WideString());
  }

  // Only a calendar date counts the 29 February 1900 that never was, so only a date of January or
  // February 1900 moves a day; a time of day or an elapsed time keeps its serial.
  static void StoreDate(TTabrixCell* Cell, TExcelRange& SheetCell, double Serial, const WideString& Format) {
    const bool early = Serial >= 1 && Serial <= kLastSerialBeforeFalseLeapDay && ExcelFormatShowsDate(Format);
    Cell->StoreValue(Variant::FromDateTime(early ? Serial + 1 : Serial));
    if (IsGeneralFormatName(Format)) return;
    bool exact = true;
    KeepFormatShowingAlike(Cell, ExcelFormatToGrid(Format, 0, exact), SheetCell.GetText());
  }

  // A number keeps the sheet's format when the grid shows it as the sheet did, as a number or as a
  // date.
  void StoreNumber(TTabrixCell* Cell, TExcelRange& SheetCell, const Variant& Value, const TCellFormat& Format) {
    // Decimal separators are no letters: a format is general with or without them turned into points.
    if (Format.General) return Cell->StoreValue(Value);
    WideString format = Format.Text;
    if (DefaultFormatSettings().DecimalSeparator != '.')
      for (WideChar& c : format)
        if (c == WideDecimalSeparator()) c = u'.';
    const WideString shown = SheetCell.GetText();
    const WideString gridFormat = ExcelNumberFormatToGrid(format, shown, Value.AsDouble());
    if (IsDateTimeFormat(gridFormat)) return StoreDate(Cell, SheetCell, Value.AsDouble(), format);
    Cell->StoreValue(Value);
    KeepFormatShowingAlike(Cell, gridFormat, shown);
  }

  void Alignments(TTabrixCell* Cell, TExcelRange& SheetCell, int X, int Y, const TColumnAnswers& Answers) {
    if (VarIsNull(Answers.Horizontal)) {
      Variant answer = SheetCell.GetHorizontalAlignment();
      TTabrixHorizontalAlignment horizontal;
      if (HorizontalFromExcel(answer, horizontal)) Cell->SetHorizontalAlignment(horizontal);
      if (IsCenteredAcrossSelection(answer)) MergeCenteredRun(X, Y);
    }
    if (VarIsNull(Answers.Vertical)) {
      TTextLayout vertical;
      if (VerticalFromExcel(SheetCell.GetVerticalAlignment(), vertical)) Cell->SetTextLayout(vertical);
    }
  }

  static bool IsCenteredAcrossSelection(const Variant& Horizontal) {
    return !VarIsNull(Horizontal) && Horizontal.AsInteger() == xl::CenterAcrossSelection;
  }

  // Centred across the selection: the run of such cells from this one becomes one centred block.
  void MergeCenteredRun(int X, int Y) {
    int last = X;
    while (last < FLastCol && IsCenteredAcrossSelection(FSheet.Cells(Y, last + 1).GetHorizontalAlignment())) ++last;
    if (last == X) return;
    FGrid.MergeHoriz(GridIndex(X), GridIndex(last), GridIndex(Y), WideString());
    FMerged = true;
  }
};

// Asks the sheet program to quit after a failure, which may itself fail.
void QuitAfterFailure(TExcelApplication& Excel) {
  try {
    Excel.Quit();
  } catch (const std::exception&) {}
}

TExcelWorksheet* OpenSheet(TExcelApplication& Excel, const AnsiString& FileName, const Variant& Sheet) {
  Excel.SetDisplayAlerts(false);
  TExcelWorkbook* book = Excel.Workbooks().Open(FileName);
  if (VarIsNull(Sheet)) return book->ActiveSheet();
  if (Sheet.Type() == varString || Sheet.Type() == varOleStr) return book->Sheets(Sheet);
  return book->Sheets(Variant(Sheet.AsInteger()));
}
}  // namespace

bool TTabrix::ImportFromExcelFile(const AnsiString& FileName, const Variant& Sheet, bool ImportBorders) {
  AnsiString file = InProgramFolder(FileName);
  if (std::error_code error; !std::filesystem::is_regular_file(file, error)) return false;
  if (CheckEditorMode()) return false;
  TOleInitialization ole;
  if (!ole.Succeeded()) {
    CheckAlwaysShowEditor();
    return false;
  }
  std::shared_ptr<TExcelApplication> excel;
  try {
    excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
    if (!excel) throw EOleError("The server is not a spreadsheet application");
  } catch (const Exception& e) {
    ShowMessage(e.Message);
    ole.Uninitialize();
    CheckAlwaysShowEditor();
    return false;
  }
  const bool formulasWereOn = GetSpreadsheetEnabled();
  TExcelWorksheet* sheet = nullptr;
  try {
    sheet = OpenSheet(*excel, file, Sheet);
  } catch (const std::exception& e) {
    // The grid is as it was; the message says what the file is and which files are read.
    ShowMessage(e.what());
    QuitAfterFailure(*excel);
    ole.Uninitialize();
    CheckAlwaysShowEditor();
    return false;
  }
  TExcelImport import(*this, *excel, *sheet, ImportBorders);
  // Drawing waits for the whole import, also when it fails; the rows are not refitted at its end.
  TDrawingHold hold(*this, TDrawingHold::rsRefit);
  SetSpreadsheetEnabled(false);
  bool failed = false;
  // Without a window there are no scroll bars to settle as each row is sized: the scroll range,
  // which follows from the sizes alone, is worked out once after the import.
  const bool holdRowSizesBack = !FRefittingRows && !HandleAllocated();
  TScopedValue<bool> rowSizesHeldBack(FRefittingRows, FRefittingRows || holdRowSizesBack);
  try {
    import.Load();
    if (!import.Stopped()) {
      // Pictures are stretched to the cell they land in, as a picture copied from the sheet is.
      if (import.PlacePictures()) FTabrixOptions.Include(tbxoStretchImages);
      import.StepDone();
    }
    excel->Quit();
  } catch (const std::exception& e) {
    // The grid may hold part of the sheet; the message says why the rest is missing.
    failed = true;
    ShowMessage(AnsiString("The sheet cannot be imported: ") + e.what());
    QuitAfterFailure(*excel);
  }
  ole.Uninitialize();
  if (holdRowSizesBack) {
    rowSizesHeldBack.Restore();
    RowHeightsChanged();
  }
  // A stopped import leaves formulas off; a failed one leaves them as they were, or on when the
  // sheet had any.
  const bool stopped = !failed && import.Stopped();
  if ((formulasWereOn || import.FormulaFound()) && !stopped) {
    SetSpreadsheetEnabled(true);
    Recalculate(nullptr);
    import.KeepSheetResultsOfFailedFormulas();
  }
  if (!failed && !stopped) import.HideSheetsHiddenParts();
  Initialize();
  if (GetSpreadsheetHeaders()) AutoSizeColumn(0);
  const TTabrixOptions rowFitting{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights};
  const TScopedValue<TTabrixOptions> noRowFitting(FTabrixOptions, GetOptions() - rowFitting);
  hold.Resume();
  return !failed && !stopped;
}
