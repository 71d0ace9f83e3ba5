// One sheet of a workbook file into the grid. Every property is first asked of the whole used
// range; only what Excel reports as mixed (Null) is asked again per column, and what is mixed
// in a column per cell.
#include <cmath>
#include <filesystem>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCellBorder.h"
#include "grid/core/TabrixCellMargins.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixErrorValueText.h"
#include "grid/core/TabrixUtils.h"
#include "grid/core/TabrixValues.h"
#include "grid/core/ValueConversion.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "grid/formula/FormulaText.h"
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

struct TColumnAnswers {
  Variant NumberFormat, MergeCells, Horizontal, Vertical, Font[FontPartCount], ColorIndex;
  Variant BorderStyle = Variant::Null(), BorderWeight = Variant::Null();
};

// An Excel number format (not Null) as grid formats write it: escaped literal characters quoted,
// without locale tags or a section for texts.
Variant GridFormat(const Variant& NumberFormat) { return Variant(PortableNumberFormat(NumberFormat.AsWideString())); }

class TExcelImport {
 public:
  TExcelImport(TTabrix* AGrid, TExcelApplication* AExcel, TExcelWorksheet* ASheet, bool AImportBorders)
      : G(AGrid), Excel(AExcel), Sheet(ASheet), ImportBorders(AImportBorders) {}
  TTabrix* G;
  TExcelApplication* Excel;
  TExcelWorksheet* Sheet;
  bool ImportBorders;
  int Hdr = 0, FirstCol = 1, FirstRow = 1, LastCol = 1, LastRow = 1, Step = 0, Total = 0;
  bool Stop = false, FormulaFound = false;
  // Each imported formula cell with the value the sheet showed for it.
  struct TSheetResult {
    int Col, Row;
    Variant Value;
  };
  std::vector<TSheetResult> SheetResults;
  Variant Value, Formula, NumberFormat, MergeCells, Horizontal, Vertical, Font[FontPartCount], BorderStyle,
      BorderWeight;
  bool HasComments = false;

  void Run() {
    Hdr = G->GetSpreadsheetHeaders();
    ParseRangeAddress(Sheet->UsedRange().Address(false, false), FirstCol, FirstRow, LastCol, LastRow);
    if (FirstCol == 0) FirstCol = 1;
    if (LastCol == 0) LastCol = 256;
    G->DisableControls();
    G->SetSpreadsheetEnabled(false);
    G->Reset();
    TTabrixCellMargins* m = G->GetCellMargins();
    m->SetLeft(2), m->SetRight(2), m->SetTop(0), m->SetBottom(0);
    G->SetColCount(Hdr + LastCol);
    G->SetRowCount(Hdr + LastRow);
    FrozenPanes();
    for (int x = 1; x < FirstCol; ++x)
      G->SetColWidths(x - 1 + Hdr, SizeInPixels(Sheet->Columns(Variant(x)).GetWidth(), DpiX()));
    Total = (LastCol - FirstCol + 1) * (LastRow - FirstRow + 1) + 3;
    RangeWide();
    for (int x = FirstCol; x <= LastCol && !Stop; ++x) ImportColumn(x);
  }

  // After the import's recalculation: a formula the grid cannot evaluate (a function it lacks, a
  // reference it cannot follow) would turn the sheet's value into an error, so such a cell keeps
  // the value the sheet showed, without the formula. A formula that failed only because it read
  // such a cell works once that cell holds its value, and is kept.
  void KeepSheetResultsOfFailedFormulas() {
    std::vector<std::pair<TTabrixCell*, const TSheetResult*>> failed;
    for (const TSheetResult& result : SheetResults) {
      TTabrixCell* cell = G->ReadCell(result.Col, result.Row);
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
      G->AnalyzeExpression(cell, nullptr);
      if (FailedWhereTheSheetDidNot(cell, result->Value)) TakeSheetResult(cell, *result);
    }
  }

  // Each picture goes to the cell under its top-left corner; true when any cell got one.
  bool Pictures() {
    bool placed = false;
    TExcelShapes shapes = Sheet->Shapes();
    for (int i = 1; i <= shapes.Count(); ++i) {
      TExcelShape shape = shapes.Item(i);
      int x = PointsToPixels(shape.GetLeft(), DpiX()), y = PointsToPixels(shape.GetTop(), DpiY());
      if (G->GetSpreadsheetHeaders()) x += G->GetColWidths(0), y += G->GetRowHeights(0);
      int col, row;
      if (!G->MouseToCell(x, y, col, row)) continue;
      std::unique_ptr<TGraphic> graphic = shape.CopyPicture();
      G->GetCells(col, row)->GetPicture()->SetGraphic(graphic.get());
      placed = true;
    }
    return placed;
  }

 private:
  static bool FailedWhereTheSheetDidNot(TTabrixCell* Cell, const Variant& SheetValue) {
    uint32_t code = 0;
    return Cell->ReadFError() || (VarIsError(Cell->GetValue(), code) && !VarIsError(SheetValue, code));
  }

  static void TakeSheetResult(TTabrixCell* Cell, const TSheetResult& Result) {
    Cell->WriteFFormula(WideString());
    Cell->WriteFError(false);
    Cell->WriteFValue(Result.Value);
  }

  int DpiX() const { return CanvasPixelsPerInchX(nullptr); }
  int DpiY() const { return CanvasPixelsPerInchY(nullptr); }

  void FrozenPanes() {
    TExcelWindow window = Excel->ActiveWindow();
    bool frozen = window.GetFreezePanes();
    G->SetFixedCols(Hdr + (frozen ? window.GetSplitColumn() : 0));
    G->SetFixedRows(Hdr + (frozen ? window.GetSplitRow() : 0));
    if (Hdr && !G->GetSpreadsheetHeaders()) G->SetSpreadsheetHeaders(true);
  }

  void RangeWide() {
    TExcelRange u = Sheet->Range(Sheet->Cells(FirstRow, FirstCol), Sheet->Cells(LastRow, LastCol));
    Formula = u.GetFormula();
    BorderStyle = u.Borders().GetLineStyle();
    BorderWeight = u.Borders().GetWeight();
    Value = u.GetValue();
    NumberFormat = u.GetNumberFormat();
    if (!VarIsNull(NumberFormat)) NumberFormat = GridFormat(NumberFormat);
    MergeCells = u.GetMergeCells();
    Horizontal = u.GetHorizontalAlignment();
    Vertical = u.GetVerticalAlignment();
    for (int p = 0; p < FontPartCount; ++p) Font[p] = AskFont(u, p);
    HasComments = Sheet->CommentsCount() > 0;
    // A sheet of several fills has no one grid colour: the grid keeps its own.
    Variant fill = u.Interior().GetColor();
    if (!VarIsNull(fill)) G->SetColor(fill.AsInteger());
    for (int p = 0; p < FontPartCount; ++p)
      if (!VarIsNull(Font[p])) ApplyFontPart(G->GetFont(), p, Font[p]);
    Variant height = u.GetRowHeight();
    if (!VarIsNull(height))
      G->SetDefaultRowHeight(SizeInPixels(height.AsDouble(), DpiY()));
    else
      for (int y = FirstRow; y <= LastRow; ++y)
        G->SetRowHeights(y - 1 + Hdr, SizeInPixels(Sheet->Rows(y).GetRowHeight().AsDouble(), DpiY()));
  }

  void ImportColumn(int X) {
    TTabrixColumn* column = G->GetCols(X - 1 + Hdr);
    TExcelRange c = Sheet->Columns(Variant(X));
    column->SetWidth(SizeInPixels(c.GetWidth(), DpiX()));
    TColumnAnswers a;
    if (VarIsNull(NumberFormat)) {
      a.NumberFormat = c.GetNumberFormat();
      if (!VarIsNull(a.NumberFormat)) a.NumberFormat = GridFormat(a.NumberFormat);
      if (!VarIsNull(a.NumberFormat) && !IsGeneralFormatName(a.NumberFormat.AsWideString())) {
        column->SetFormat(a.NumberFormat.AsWideString());
        column->SetFixedRowsFormat(a.NumberFormat.AsWideString());
      }
    }
    if (VarIsNull(MergeCells)) a.MergeCells = c.GetMergeCells();
    a.Horizontal = VarIsNull(Horizontal) ? c.GetHorizontalAlignment() : Horizontal;
    a.Vertical = VarIsNull(Vertical) ? c.GetVerticalAlignment() : Vertical;
    TTabrixHorizontalAlignment h;
    if (!VarIsNull(a.Horizontal) && HorizontalFromExcel(a.Horizontal, h)) {
      column->SetHorizontalAlignment(h);
      column->SetFixedRowsHorizontalAlignment(h);
    }
    TTextLayout l;
    if (!VarIsNull(a.Vertical) && VerticalFromExcel(a.Vertical, l)) {
      column->SetTextLayout(l);
      column->SetFixedRowsTextLayout(l);
    }
    for (int p = 0; p < FontPartCount; ++p) {
      if (!VarIsNull(Font[p])) continue;
      a.Font[p] = AskFont(c, p);
      if (!VarIsNull(a.Font[p]) && FontPartDiffers(G->GetFont(), p, a.Font[p])) {
        ApplyFontPart(column->GetFont(), p, a.Font[p]);
        ApplyFontPart(column->GetFixedRowsFont(), p, a.Font[p]);
      }
    }
    if (VarIsNull(BorderStyle) || VarIsNull(BorderWeight)) {
      a.BorderStyle = c.Borders().GetLineStyle();
      a.BorderWeight = c.Borders().GetWeight();
    }
    a.ColorIndex = c.Interior().GetColorIndex();
    Variant fill = c.Interior().GetColor();
    if (!VarIsNull(fill)) {
      column->SetColor(fill.AsInteger());
      column->SetFixedRowsColor(column->GetColor());
    }
    for (int y = FirstRow; y <= LastRow && !Stop; ++y) {
      ++Step;
      ImportCell(X, y, a);
      G->ImportProgress(Step, Total, Stop);
    }
  }

  void ImportCell(int X, int Y, const TColumnAnswers& A) {
    TTabrixCell* cell = G->GetCells(X - 1 + Hdr, Y - 1 + Hdr);
    if (cell->GetStartCol() != cell->GetEndCol()) return;
    TExcelRange xc = Sheet->Cells(Y, X);
    Variant merged = !VarIsNull(MergeCells) ? MergeCells : !VarIsNull(A.MergeCells) ? A.MergeCells : xc.GetMergeCells();
    if (merged.AsBoolean()) {
      int c1, r1, c2, r2;
      ParseRangeAddress(xc.MergeArea().Address(false, false), c1, r1, c2, r2);
      if (c1 != X || r1 != Y) return;
      G->DoMergeAbsolute(G->ColumnAbsoluteNumber(c1 - 1 + Hdr), G->RowAbsoluteNumber(r1 - 1 + Hdr),
                         G->RowAbsoluteNumber(r2 - 1 + Hdr), G->ColumnAbsoluteNumber(c2 - 1 + Hdr));
      cell = G->GetCells(X - 1 + Hdr, Y - 1 + Hdr);
    }
    int index = (Y - FirstRow) * (LastCol - FirstCol + 1) + (X - FirstCol);
    Variant v = Value.Type() & varArray ? Value.GetElement(index) : Value;
    WideString nf = !VarIsNull(NumberFormat)     ? NumberFormat.AsWideString()
                    : !VarIsNull(A.NumberFormat) ? A.NumberFormat.AsWideString()
                                                 : GridFormat(xc.GetNumberFormat()).AsWideString();
    // Some programs store formulas without a value; the grid computes them after the import.
    Variant f = Formula.Type() & varArray ? Formula.GetElement(index) : Formula;
    if (TExcelSharedFormula shared; xc.GetSharedFormula(shared))
      StoreFormula(cell, shared.Formula, v, nf, shared.Cols, shared.Rows);
    else
      StoreFormula(cell, f.AsWideString(), v, nf, 0, 0);
    if (!VarIsEmpty(v)) StoreValue(cell, xc, v, nf);
    if (!cell->ReadFFormula().empty() && !VarIsEmpty(v))
      SheetResults.push_back({X - 1 + Hdr, Y - 1 + Hdr, cell->GetValue()});
    WideString comment;
    if (HasComments && xc.GetComment(comment)) {
      G->SetShowHint(true);
      cell->WriteFHint(WideToAnsi(comment));
    }
    if (VarIsNull(A.ColorIndex) || A.ColorIndex.AsInteger() != xl::None) {
      Variant fill = xc.Interior().GetColor();
      if (!VarIsNull(fill)) cell->SetColor(fill.AsInteger());
    }
    for (int p = 0; p < FontPartCount; ++p)
      if (VarIsNull(Font[p]) && VarIsNull(A.Font[p])) {
        Variant answer = AskFont(xc, p);
        if (!VarIsNull(answer) && FontPartDiffers(cell->CalcFont(), p, answer))
          ApplyFontPart(cell->GetFont(), p, answer);
      }
    Alignments(cell, xc, X, Y, A);
    if (ImportBorders) Borders(cell, xc, A);
  }

  void Borders(TTabrixCell* Cell, TExcelRange& XC, const TColumnAnswers& A) {
    TExcelBorders all = XC.Borders();
    Variant color = all.GetColor();
    Variant style = VarIsNull(A.BorderStyle) ? all.GetLineStyle() : A.BorderStyle;
    Variant weight = VarIsNull(A.BorderWeight) ? all.GetWeight() : A.BorderWeight;
    if (!VarIsNull(style) && !VarIsNull(weight) && !VarIsNull(color) && color.AsInteger() != 0) {
      int width = BorderWidthFromExcel(weight);
      if (style.AsInteger() == xl::None || width == 0) return;
      TTabrixCellOuterBorder* border = Cell->GetOuterBorder();
      border->SetColor(color.AsInteger());
      border->SetWidth(static_cast<uint8_t>(width));
      return;
    }
    BorderSide(Cell, XC.Borders(7), &TTabrixCellOuterBorder::SetWidthLeft, &TTabrixCellOuterBorder::SetColorLeft,
               &TTabrixCellOuterBorder::SetColorTopLeft, &TTabrixCellOuterBorder::SetColorBottomLeft);
    BorderSide(Cell, XC.Borders(8), &TTabrixCellOuterBorder::SetWidthTop, &TTabrixCellOuterBorder::SetColorTop,
               &TTabrixCellOuterBorder::SetColorTopLeft, &TTabrixCellOuterBorder::SetColorTopRight);
    BorderSide(Cell, XC.Borders(9), &TTabrixCellOuterBorder::SetWidthBottom, &TTabrixCellOuterBorder::SetColorBottom,
               &TTabrixCellOuterBorder::SetColorBottomLeft, &TTabrixCellOuterBorder::SetColorBottomRight);
    BorderSide(Cell, XC.Borders(10), &TTabrixCellOuterBorder::SetWidthRight, &TTabrixCellOuterBorder::SetColorRight,
               &TTabrixCellOuterBorder::SetColorTopRight, &TTabrixCellOuterBorder::SetColorBottomRight);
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
  void StoreFormula(TTabrixCell* Cell, const WideString& Text, const Variant& V, const WideString& NF, int ColDelta,
                    int RowDelta) {
    if (Text.empty() || Text[0] != u'=') return;
    // A text-formatted cell that shows its own "formula" holds text.
    if (NF == u"@" && (V.Type() == varOleStr || V.Type() == varString) && V.AsWideString() == Text) return;
    // A formula that only names the error value it gives is how some programs write an error cell.
    if (uint32_t code = 0; VarIsError(V, code) && Text.substr(1) == ErrorValueText(code)) return;
    WideString local = Text.substr(1);
    FormulaSeparatorsToLocal(local);
    // Another sheet of the workbook is no grid: such a cell keeps the value the sheet showed.
    if (HasReferenceToOtherGrid(local)) return;
    FormulaFound = true;
    if (ColDelta == 0 && RowDelta == 0) return Cell->WriteFFormula(local);
    WideString moved;
    ShiftFormulaReferences(local, ColDelta, RowDelta, moved, 1, 1, true);
    Cell->WriteFFormula(moved);
  }

  void StoreValue(TTabrixCell* Cell, TExcelRange& XC, const Variant& V, WideString NF) {
    bool general = IsGeneralFormatName(NF);
    switch (V.Type()) {
      case varDouble: {
        if (!VarIsNull(NumberFormat) && general) return Cell->WriteFValue(V);
        if (DefaultFormatSettings().DecimalSeparator != '.')
          for (WideChar& c : NF)
            if (c == WideDecimalSeparator()) c = u'.';
        if (IsGeneralFormatName(NF)) return Cell->WriteFValue(V);
        WideString shown = XC.GetText();
        WideString fmt = ExcelNumberFormatToGrid(NF, shown, V.AsDouble());
        if (FormatFloatWithPercent(fmt, V.AsDouble()) == shown) {
          Cell->WriteFValue(V);
          Cell->WriteFFormat(fmt);
        } else if (AnsiToWide(FormatDateTime(WideToAnsi(NF), V.AsDouble())) == shown) {
          Cell->WriteFValue(Variant::FromDateTime(V.AsDouble()));
          Cell->WriteFFormat(NF);
        } else
          Cell->WriteFValue(V);
        return;
      }
      case varCurrency: {
        Cell->WriteFValue(V);
        if (general) return;
        WideString shown = XC.GetText();
        WideString fmt = ExcelNumberFormatToGrid(NF, shown, V.AsDouble());
        if (FormatCurrWithPercent(fmt, V.AsCurrency()) == shown) Cell->WriteFFormat(fmt);
        return;
      }
      case varDate: {
        double date = V.AsDateTime();
        Cell->WriteFValue(Variant::FromDateTime(date <= kLastSerialBeforeFalseLeapDay ? date + 1 : date));
        if (!general && AnsiToWide(FormatDateTime(WideToAnsi(NF), Cell->GetValue().AsDateTime())) == XC.GetText())
          Cell->WriteFFormat(NF);
        return;
      }
      case varBoolean: return Cell->WriteFValue(V);
      default:
        Cell->WriteFValue(V);
        if (!general) Cell->WriteFFormat(NF);
    }
  }

  void Alignments(TTabrixCell* Cell, TExcelRange& XC, int X, int Y, const TColumnAnswers& A) {
    if (VarIsNull(A.Horizontal)) {
      Variant answer = XC.GetHorizontalAlignment();
      TTabrixHorizontalAlignment h;
      if (HorizontalFromExcel(answer, h)) Cell->SetHorizontalAlignment(h);
      // Centred across the selection: the run of such cells becomes one centred block.
      if (!VarIsNull(answer) && answer.AsInteger() == 7) {
        int last = X;
        while (last < LastCol) {
          Variant next = Sheet->Cells(Y, last + 1).GetHorizontalAlignment();
          if (VarIsNull(next) || next.AsInteger() != 7) break;
          ++last;
        }
        if (last > X) G->MergeHoriz(X - 1 + Hdr, last - 1 + Hdr, Y - 1 + Hdr, WideString());
      }
    }
    if (VarIsNull(A.Vertical)) {
      TTextLayout l;
      if (VerticalFromExcel(XC.GetVerticalAlignment(), l)) Cell->SetTextLayout(l);
    }
  }
};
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
  bool wasEnabled = GetSpreadsheetEnabled();
  bool disabled = false;
  std::unique_ptr<TExcelImport> import;
  auto finish = [&](bool Recalculate) {
    SetSpreadsheetEnabled(false);
    if (Recalculate) {
      SetSpreadsheetEnabled(true);
      this->Recalculate(nullptr);
      if (import) import->KeepSheetResultsOfFailedFormulas();
    }
    Initialize();
    if (GetSpreadsheetHeaders()) AutoSizeColumn(0);
    if (disabled) {
      const TTabrixOptions rowFitting{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights};
      const TScopedValue<TTabrixOptions> noRowFitting(FTabrixOptions, GetOptions() - rowFitting);
      EnableControls();
    }
  };
  try {
    excel->SetDisplayAlerts(false);
    TExcelWorkbook* book = excel->Workbooks().Open(file);
    TExcelWorksheet* chosen = VarIsNull(Sheet) ? book->ActiveSheet()
                              : Sheet.Type() == varString || Sheet.Type() == varOleStr
                                  ? book->Sheets(Sheet)
                                  : book->Sheets(Variant(Sheet.AsInteger()));
    import = std::make_unique<TExcelImport>(this, excel.get(), chosen, ImportBorders);
    disabled = true;
    import->Run();
    bool stopped = import->Stop;
    for (int i = 0; i < 2 && !stopped; ++i)
      ImportProgress(++import->Step, import->Total, import->Stop), stopped = import->Stop;
    if (!stopped) {
      // Pictures are stretched to the cell they land in, as a picture copied from the sheet is.
      if (import->Pictures()) FTabrixOptions.Include(tbxoStretchImages);
      ImportProgress(++import->Step, import->Total, import->Stop);
    }
    excel->Quit();
    ole.Uninitialize();
    finish((wasEnabled || import->FormulaFound) && !import->Stop);
    return !import->Stop;
  } catch (const std::exception&) {
    try {
      excel->Quit();
    } catch (const std::exception&) {}
    ole.Uninitialize();
    if (!disabled) {
      CheckAlwaysShowEditor();
      return false;
    }
    finish(wasEnabled || (import && import->FormulaFound));
    return false;
  }
}
