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
enum TFontPart { fpName, fpSize, fpColor, fpBold, fpItalic, fpUnderline, fpStrike, FontPartCount };

Variant AskFont(const TExcelRange& R, int Part) {
  TExcelFont F = R.Font();
  switch (Part) {
    case fpName: return F.GetName();
    case fpSize: return F.GetSize();
    case fpColor: return F.GetColor();
    case fpBold: return F.GetBold();
    case fpItalic: return F.GetItalic();
    case fpUnderline: return F.GetUnderline();
    default: return F.GetStrikethrough();
  }
}

// Puts one answer on a font; true when it changed the font.
bool ApplyFontPart(TFont* Font, int Part, const Variant& V) {
  auto SetStyle = [&](TFontStyle S, bool On) {
    TFontStyles Styles = Font->GetStyle();
    if (Styles.Contains(S) == On) return false;
    Font->SetStyle(Styles.Assign(S, On));
    return true;
  };
  switch (Part) {
    case fpName:
      if (Font->GetName() == V.AsAnsiString()) return false;
      Font->SetName(V.AsAnsiString());
      return true;
    case fpSize: {
      int Size = static_cast<int>(std::nearbyint(V.AsDouble()));
      if (Font->GetSize() == Size) return false;
      Font->SetSize(Size);
      return true;
    }
    case fpColor:
      if (Font->GetColor() == V.AsInteger()) return false;
      Font->SetColor(V.AsInteger());
      return true;
    case fpBold: return SetStyle(fsBold, V.AsBoolean());
    case fpItalic: return SetStyle(fsItalic, V.AsBoolean());
    case fpUnderline: return SetStyle(fsUnderline, V.AsInteger() != xl::None);
    default: return SetStyle(fsStrikeOut, V.AsBoolean());
  }
}

bool FontPartDiffers(TFont* Font, int Part, const Variant& V) {
  TFont Copy;
  Copy.Assign(Font);
  return ApplyFontPart(&Copy, Part, V);
}

bool HorizontalFromExcel(const Variant& V, TTabrixHorizontalAlignment& A) {
  switch (VarIsNull(V) ? xl::General : V.AsInteger()) {
    case xl::General:
    case 5: A = haGeneral; return true;
    case xl::Left:
    case -4130: A = haLeft; return true;
    case xl::Center:
    case 7:
    case -4117: A = haCenter; return true;
    case xl::Right: A = haRight; return true;
    default: return false;
  }
}

bool VerticalFromExcel(const Variant& V, TTextLayout& L) {
  switch (VarIsNull(V) ? xl::Bottom : V.AsInteger()) {
    case xl::Top:
    case -4130: L = tlTop; return true;
    case xl::Center:
    case -4117: L = tlCenter; return true;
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
    TTabrixCellMargins* M = G->GetCellMargins();
    M->SetLeft(2), M->SetRight(2), M->SetTop(0), M->SetBottom(0);
    G->SetColCount(Hdr + LastCol);
    G->SetRowCount(Hdr + LastRow);
    FrozenPanes();
    for (int X = 1; X < FirstCol; ++X)
      G->SetColWidths(X - 1 + Hdr, SizeInPixels(Sheet->Columns(Variant(X)).GetWidth(), DpiX()));
    Total = (LastCol - FirstCol + 1) * (LastRow - FirstRow + 1) + 3;
    RangeWide();
    for (int X = FirstCol; X <= LastCol && !Stop; ++X) ImportColumn(X);
  }

  // Each picture goes to the cell under its top-left corner; true when any cell got one.
  bool Pictures() {
    bool Placed = false;
    TExcelShapes Shapes = Sheet->Shapes();
    for (int I = 1; I <= Shapes.Count(); ++I) {
      TExcelShape Shape = Shapes.Item(I);
      int X = PointsToPixels(Shape.GetLeft(), DpiX()), Y = PointsToPixels(Shape.GetTop(), DpiY());
      if (G->GetSpreadsheetHeaders()) X += G->GetColWidths(0), Y += G->GetRowHeights(0);
      int Col, Row;
      if (!G->MouseToCell(X, Y, Col, Row)) continue;
      std::unique_ptr<TGraphic> Graphic = Shape.CopyPicture();
      G->GetCells(Col, Row)->GetPicture()->SetGraphic(Graphic.get());
      Placed = true;
    }
    return Placed;
  }

 private:
  int DpiX() const { return CanvasPixelsPerInchX(nullptr); }
  int DpiY() const { return CanvasPixelsPerInchY(nullptr); }

  void FrozenPanes() {
    TExcelWindow Window = Excel->ActiveWindow();
    bool Frozen = Window.GetFreezePanes();
    G->SetFixedCols(Hdr + (Frozen ? Window.GetSplitColumn() : 0));
    G->SetFixedRows(Hdr + (Frozen ? Window.GetSplitRow() : 0));
    if (Hdr && !G->GetSpreadsheetHeaders()) G->SetSpreadsheetHeaders(true);
  }

  void RangeWide() {
    TExcelRange U = Sheet->Range(Sheet->Cells(FirstRow, FirstCol), Sheet->Cells(LastRow, LastCol));
    Formula = U.GetFormula();
    BorderStyle = U.Borders().GetLineStyle();
    BorderWeight = U.Borders().GetWeight();
    Value = U.GetValue();
    NumberFormat = U.GetNumberFormat();
    if (!VarIsNull(NumberFormat)) NumberFormat = GridFormat(NumberFormat);
    MergeCells = U.GetMergeCells();
    Horizontal = U.GetHorizontalAlignment();
    Vertical = U.GetVerticalAlignment();
    for (int P = 0; P < FontPartCount; ++P) Font[P] = AskFont(U, P);
    HasComments = Sheet->CommentsCount() > 0;
    // A sheet of several fills has no one grid colour: the grid keeps its own.
    Variant Fill = U.Interior().GetColor();
    if (!VarIsNull(Fill)) G->SetColor(Fill.AsInteger());
    for (int P = 0; P < FontPartCount; ++P)
      if (!VarIsNull(Font[P])) ApplyFontPart(G->GetFont(), P, Font[P]);
    Variant Height = U.GetRowHeight();
    if (!VarIsNull(Height))
      G->SetDefaultRowHeight(SizeInPixels(Height.AsDouble(), DpiY()));
    else
      for (int Y = FirstRow; Y <= LastRow; ++Y)
        G->SetRowHeights(Y - 1 + Hdr, SizeInPixels(Sheet->Rows(Y).GetRowHeight().AsDouble(), DpiY()));
  }

  void ImportColumn(int X) {
    TTabrixColumn* Column = G->GetCols(X - 1 + Hdr);
    TExcelRange C = Sheet->Columns(Variant(X));
    Column->SetWidth(SizeInPixels(C.GetWidth(), DpiX()));
    TColumnAnswers A;
    if (VarIsNull(NumberFormat)) {
      A.NumberFormat = C.GetNumberFormat();
      if (!VarIsNull(A.NumberFormat)) A.NumberFormat = GridFormat(A.NumberFormat);
      if (!VarIsNull(A.NumberFormat) && !IsGeneralFormatName(A.NumberFormat.AsWideString())) {
        Column->SetFormat(A.NumberFormat.AsWideString());
        Column->SetFixedRowsFormat(A.NumberFormat.AsWideString());
      }
    }
    if (VarIsNull(MergeCells)) A.MergeCells = C.GetMergeCells();
    A.Horizontal = VarIsNull(Horizontal) ? C.GetHorizontalAlignment() : Horizontal;
    A.Vertical = VarIsNull(Vertical) ? C.GetVerticalAlignment() : Vertical;
    TTabrixHorizontalAlignment H;
    if (!VarIsNull(A.Horizontal) && HorizontalFromExcel(A.Horizontal, H)) {
      Column->SetHorizontalAlignment(H);
      Column->SetFixedRowsHorizontalAlignment(H);
    }
    TTextLayout L;
    if (!VarIsNull(A.Vertical) && VerticalFromExcel(A.Vertical, L)) {
      Column->SetTextLayout(L);
      Column->SetFixedRowsTextLayout(L);
    }
    for (int P = 0; P < FontPartCount; ++P) {
      if (!VarIsNull(Font[P])) continue;
      A.Font[P] = AskFont(C, P);
      if (!VarIsNull(A.Font[P]) && FontPartDiffers(G->GetFont(), P, A.Font[P])) {
        ApplyFontPart(Column->GetFont(), P, A.Font[P]);
        ApplyFontPart(Column->GetFixedRowsFont(), P, A.Font[P]);
      }
    }
    if (VarIsNull(BorderStyle) || VarIsNull(BorderWeight)) {
      A.BorderStyle = C.Borders().GetLineStyle();
      A.BorderWeight = C.Borders().GetWeight();
    }
    A.ColorIndex = C.Interior().GetColorIndex();
    Variant Fill = C.Interior().GetColor();
    if (!VarIsNull(Fill)) {
      Column->SetColor(Fill.AsInteger());
      Column->SetFixedRowsColor(Column->GetColor());
    }
    for (int Y = FirstRow; Y <= LastRow && !Stop; ++Y) {
      ++Step;
      ImportCell(X, Y, A);
      G->ImportProgress(Step, Total, Stop);
    }
  }

  void ImportCell(int X, int Y, const TColumnAnswers& A) {
    TTabrixCell* Cell = G->GetCells(X - 1 + Hdr, Y - 1 + Hdr);
    if (Cell->GetStartCol() != Cell->GetEndCol()) return;
    TExcelRange XC = Sheet->Cells(Y, X);
    Variant Merged = !VarIsNull(MergeCells) ? MergeCells : !VarIsNull(A.MergeCells) ? A.MergeCells : XC.GetMergeCells();
    if (Merged.AsBoolean()) {
      int C1, R1, C2, R2;
      ParseRangeAddress(XC.MergeArea().Address(false, false), C1, R1, C2, R2);
      if (C1 != X || R1 != Y) return;
      G->DoMergeAbsolute(G->ColumnAbsoluteNumber(C1 - 1 + Hdr), G->RowAbsoluteNumber(R1 - 1 + Hdr),
                         G->RowAbsoluteNumber(R2 - 1 + Hdr), G->ColumnAbsoluteNumber(C2 - 1 + Hdr));
      Cell = G->GetCells(X - 1 + Hdr, Y - 1 + Hdr);
    }
    int Index = (Y - FirstRow) * (LastCol - FirstCol + 1) + (X - FirstCol);
    Variant V = Value.Type() & varArray ? Value.GetElement(Index) : Value;
    WideString NF = !VarIsNull(NumberFormat)     ? NumberFormat.AsWideString()
                    : !VarIsNull(A.NumberFormat) ? A.NumberFormat.AsWideString()
                                                 : GridFormat(XC.GetNumberFormat()).AsWideString();
    // Some programs store formulas without a value; the grid computes them after the import.
    Variant F = Formula.Type() & varArray ? Formula.GetElement(Index) : Formula;
    StoreFormula(Cell, F.AsWideString(), V, NF);
    if (!VarIsEmpty(V)) StoreValue(Cell, XC, V, NF);
    WideString Comment;
    if (HasComments && XC.GetComment(Comment)) {
      G->SetShowHint(true);
      Cell->WriteFHint(WideToAnsi(Comment));
    }
    if (VarIsNull(A.ColorIndex) || A.ColorIndex.AsInteger() != xl::None) {
      Variant Fill = XC.Interior().GetColor();
      if (!VarIsNull(Fill)) Cell->SetColor(Fill.AsInteger());
    }
    for (int P = 0; P < FontPartCount; ++P)
      if (VarIsNull(Font[P]) && VarIsNull(A.Font[P])) {
        Variant Answer = AskFont(XC, P);
        if (!VarIsNull(Answer) && FontPartDiffers(Cell->CalcFont(), P, Answer))
          ApplyFontPart(Cell->GetFont(), P, Answer);
      }
    Alignments(Cell, XC, X, Y, A);
    if (ImportBorders) Borders(Cell, XC, A);
  }

  void Borders(TTabrixCell* Cell, TExcelRange& XC, const TColumnAnswers& A) {
    TExcelBorders All = XC.Borders();
    Variant Color = All.GetColor();
    Variant Style = VarIsNull(A.BorderStyle) ? All.GetLineStyle() : A.BorderStyle;
    Variant Weight = VarIsNull(A.BorderWeight) ? All.GetWeight() : A.BorderWeight;
    if (!VarIsNull(Style) && !VarIsNull(Weight) && !VarIsNull(Color) && Color.AsInteger() != 0) {
      int Width = BorderWidthFromExcel(Weight);
      if (Style.AsInteger() == xl::None || Width == 0) return;
      TTabrixCellOuterBorder* Border = Cell->GetOuterBorder();
      Border->SetColor(Color.AsInteger());
      Border->SetWidth(static_cast<uint8_t>(Width));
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
    Variant Style = Line.GetLineStyle();
    if (VarIsNull(Style) || Style.AsInteger() == xl::None) return;
    int Width = BorderWidthFromExcel(Line.GetWeight());
    Variant Color = Line.GetColor();
    if (Width == 0 || VarIsNull(Color)) return;
    TTabrixCellOuterBorder* Border = Cell->GetOuterBorder();
    TColor C = Color.AsInteger();
    (Border->*SetWidth)(static_cast<uint8_t>(Width));
    (Border->*SetColor)(C);
    (Border->*SetCorner1)(C);
    (Border->*SetCorner2)(C);
  }

  void StoreFormula(TTabrixCell* Cell, const WideString& Text, const Variant& V, const WideString& NF) {
    if (Text.empty() || Text[0] != u'=') return;
    // A text-formatted cell that shows its own "formula" holds text.
    if (NF == u"@" && (V.Type() == varOleStr || V.Type() == varString) && V.AsWideString() == Text) return;
    // A formula that only names the error value it gives is how some programs write an error cell.
    if (uint32_t Code = 0; VarIsError(V, Code) && Text.substr(1) == ErrorValueText(Code)) return;
    FormulaFound = true;
    WideString Local = Text.substr(1);
    FormulaSeparatorsToLocal(Local);
    Cell->WriteFFormula(Local);
  }

  void StoreValue(TTabrixCell* Cell, TExcelRange& XC, const Variant& V, WideString NF) {
    bool General = IsGeneralFormatName(NF);
    switch (V.Type()) {
      case varDouble: {
        if (!VarIsNull(NumberFormat) && General) return Cell->WriteFValue(V);
        if (DefaultFormatSettings().DecimalSeparator != '.')
          for (WideChar& C : NF)
            if (C == WideDecimalSeparator()) C = u'.';
        if (IsGeneralFormatName(NF)) return Cell->WriteFValue(V);
        WideString Shown = XC.GetText();
        WideString Fmt = ExcelNumberFormatToGrid(NF, Shown, V.AsDouble());
        if (FormatFloatWithPercent(Fmt, V.AsDouble()) == Shown) {
          Cell->WriteFValue(V);
          Cell->WriteFFormat(Fmt);
        } else if (AnsiToWide(FormatDateTime(WideToAnsi(NF), V.AsDouble())) == Shown) {
          Cell->WriteFValue(Variant::FromDateTime(V.AsDouble()));
          Cell->WriteFFormat(NF);
        } else
          Cell->WriteFValue(V);
        return;
      }
      case varCurrency: {
        Cell->WriteFValue(V);
        if (General) return;
        WideString Shown = XC.GetText();
        WideString Fmt = ExcelNumberFormatToGrid(NF, Shown, V.AsDouble());
        if (FormatCurrWithPercent(Fmt, V.AsCurrency()) == Shown) Cell->WriteFFormat(Fmt);
        return;
      }
      case varDate: {
        double Date = V.AsDateTime();
        Cell->WriteFValue(Variant::FromDateTime(Date <= 59 ? Date + 1 : Date));
        if (!General && AnsiToWide(FormatDateTime(WideToAnsi(NF), Cell->GetValue().AsDateTime())) == XC.GetText())
          Cell->WriteFFormat(NF);
        return;
      }
      case varBoolean: return Cell->WriteFValue(V);
      default:
        Cell->WriteFValue(V);
        if (!General) Cell->WriteFFormat(NF);
    }
  }

  void Alignments(TTabrixCell* Cell, TExcelRange& XC, int X, int Y, const TColumnAnswers& A) {
    if (VarIsNull(A.Horizontal)) {
      Variant Answer = XC.GetHorizontalAlignment();
      TTabrixHorizontalAlignment H;
      if (HorizontalFromExcel(Answer, H)) Cell->SetHorizontalAlignment(H);
      // Centred across the selection: the run of such cells becomes one centred block.
      if (!VarIsNull(Answer) && Answer.AsInteger() == 7) {
        int Last = X;
        while (Last < LastCol) {
          Variant Next = Sheet->Cells(Y, Last + 1).GetHorizontalAlignment();
          if (VarIsNull(Next) || Next.AsInteger() != 7) break;
          ++Last;
        }
        if (Last > X) G->MergeHoriz(X - 1 + Hdr, Last - 1 + Hdr, Y - 1 + Hdr, WideString());
      }
    }
    if (VarIsNull(A.Vertical)) {
      TTextLayout L;
      if (VerticalFromExcel(XC.GetVerticalAlignment(), L)) Cell->SetTextLayout(L);
    }
  }
};
}  // namespace

bool TTabrix::ImportFromExcelFile(const AnsiString& FileName, const Variant& Sheet, bool ImportBorders) {
  AnsiString File = InProgramFolder(FileName);
  if (std::error_code error; !std::filesystem::is_regular_file(File, error)) return false;
  if (CheckEditorMode()) return false;
  TOleInitialization Ole;
  if (!Ole.Succeeded()) {
    CheckAlwaysShowEditor();
    return false;
  }
  std::shared_ptr<TExcelApplication> Excel;
  try {
    Excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
    if (!Excel) throw EOleError("The server is not a spreadsheet application");
  } catch (const std::exception&) {
    Ole.Uninitialize();
    CheckAlwaysShowEditor();
    return false;
  }
  bool WasEnabled = GetSpreadsheetEnabled();
  bool Disabled = false;
  std::unique_ptr<TExcelImport> Import;
  auto Finish = [&](bool Recalculate) {
    SetSpreadsheetEnabled(false);
    if (Recalculate) {
      SetSpreadsheetEnabled(true);
      this->Recalculate(nullptr);
    }
    Initialize();
    if (GetSpreadsheetHeaders()) AutoSizeColumn(0);
    if (Disabled) {
      const TTabrixOptions RowFitting{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights};
      const TScopedValue<TTabrixOptions> NoRowFitting(FTabrixOptions, GetOptions() - RowFitting);
      EnableControls();
    }
  };
  try {
    Excel->SetDisplayAlerts(false);
    TExcelWorkbook* Book = Excel->Workbooks().Open(File);
    TExcelWorksheet* Chosen = VarIsNull(Sheet) ? Book->ActiveSheet()
                              : Sheet.Type() == varString || Sheet.Type() == varOleStr
                                  ? Book->Sheets(Sheet)
                                  : Book->Sheets(Variant(Sheet.AsInteger()));
    Import = std::make_unique<TExcelImport>(this, Excel.get(), Chosen, ImportBorders);
    Disabled = true;
    Import->Run();
    bool Stopped = Import->Stop;
    for (int I = 0; I < 2 && !Stopped; ++I)
      ImportProgress(++Import->Step, Import->Total, Import->Stop), Stopped = Import->Stop;
    if (!Stopped) {
      // Pictures are stretched to the cell they land in, as a picture copied from the sheet is.
      if (Import->Pictures()) FTabrixOptions.Include(tbxoStretchImages);
      ImportProgress(++Import->Step, Import->Total, Import->Stop);
    }
    Excel->Quit();
    Ole.Uninitialize();
    Finish((WasEnabled || Import->FormulaFound) && !Import->Stop);
    return !Import->Stop;
  } catch (const std::exception&) {
    try {
      Excel->Quit();
    } catch (const std::exception&) {}
    Ole.Uninitialize();
    if (!Disabled) {
      CheckAlwaysShowEditor();
      return false;
    }
    Finish(WasEnabled || (Import && Import->FormulaFound));
    return false;
  }
}
