#include "grid/exchange/office/ExcelCellExport.h"

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCellBorder.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixErrorValueText.h"
#include "grid/core/TabrixUtils.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "grid/formula/TabrixExpression.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/office/ExcelApplication.h"
#include "platform/system/TextEncoding.h"

#include <cstdio>

int TextLayoutToExcel(TTextLayout Layout) {
  switch (Layout) {
    case tlCenter: return xl::Center;
    case tlBottom: return xl::Bottom;
    default: return xl::Top;
  }
}

int HorizontalAlignmentToExcel(TTabrixHorizontalAlignment Alignment) {
  switch (Alignment) {
    case haLeft: return xl::Left;
    case haCenter: return xl::Center;
    case haRight: return xl::Right;
    default: return xl::General;
  }
}

namespace {
// Excel keeps line breaks inside a cell as a lone LF.
WideString WithExcelLineBreaks(const WideString& Text) {
  WideString Result;
  WideStringReplace(Text, u"\r\n", u"\n", Result, rfReplaceAll);
  return Result;
}

// The most characters a cell of the file holds.
constexpr size_t MaxCellTextLength = 32767;

// A cell's text as the file can hold it: longer texts are cut, never inside a character.
WideString CellText(const WideString& Text) {
  WideString Result = WithExcelLineBreaks(Text);
  if (Result.size() <= MaxCellTextLength) return Result;
  size_t Length = MaxCellTextLength;
  if (Result[Length - 1] >= 0xD800 && Result[Length - 1] <= 0xDBFF) --Length;
  return Result.substr(0, Length);
}

void ExportFont(TExcelRange& X, TFont* CellFont, TFont* ColumnFont) {
  if (CellFont == ColumnFont) return;
  TExcelFont F = X.Font();
  if (CellFont->GetName() != ColumnFont->GetName()) F.SetName(CellFont->GetName());
  if (CellFont->GetSize() != ColumnFont->GetSize()) F.SetSize(CellFont->GetSize());
  if (ColorToRGB(CellFont->GetColor()) != ColorToRGB(ColumnFont->GetColor()))
    F.SetColor(ColorToRGB(CellFont->GetColor()));
  TFontStyles A = CellFont->GetStyle(), B = ColumnFont->GetStyle();
  if (A.Contains(fsBold) != B.Contains(fsBold)) F.SetBold(A.Contains(fsBold));
  if (A.Contains(fsItalic) != B.Contains(fsItalic)) F.SetItalic(A.Contains(fsItalic));
  if (A.Contains(fsUnderline) != B.Contains(fsUnderline)) F.SetUnderline(Variant(A.Contains(fsUnderline)));
  if (A.Contains(fsStrikeOut) != B.Contains(fsStrikeOut)) F.SetStrikethrough(A.Contains(fsStrikeOut));
}

void ExportFormatting(TTabrix* Grid, TExcelRange& X, TTabrixColumn* Column, TTabrixCell* Cell) {
  if (Cell->GetTextLayout() != Column->GetTextLayout())
    X.SetVerticalAlignment(TextLayoutToExcel(Cell->GetTextLayout()));
  if (Cell->GetHorizontalAlignment() != Column->GetHorizontalAlignment())
    X.SetHorizontalAlignment(HorizontalAlignmentToExcel(Cell->GetHorizontalAlignment()));
  ExportFont(X, Cell->CalcFont(), Column->CalcFont());
  // The drawing hook may recolour the cell; the export shows what the grid shows.
  TColor Color = Cell->GetColor();
  TGridDrawState State;
  Grid->GetDrawState(Cell->GetStartCol(), Cell->GetStartRow(), State, Color);
  if (Color != Column->GetColor()) X.Interior().SetColor(ColorToRGB(Color));
  if (Cell->GetWordWrap() != Column->GetWordWrap()) {
    X.SetWrapText(Cell->GetWordWrap());
    X.SetShrinkToFit(!Cell->GetWordWrap());
  }
  // A merged block gets its border once merged, around the whole block.
  if (!Cell->GetMerged()) ExportCellBorderToExcel(Cell, X);
}

// Excel's weight for a border width; width 1 keeps Excel's thin default.
Variant BorderWeight(int Width) {
  if (Width <= 1) return EmptyParam();
  return Variant(Width == 2 ? xl::Medium : xl::Thick);
}

// Where a picture of Size points starts in a span of Span points from Start.
double PicturePlace(double Start, double Span, double Size, bool AtEnd, bool Centred) {
  if (AtEnd) return Start + Span - Size;
  if (Centred) return Start + (Span - Size) / 2;
  return Start;
}

void ExportPicture(TTabrix* Grid, TExcelWorksheet* Sheet, TExcelRange& X, TTabrixCell* Cell) {
  TPicture* Picture = Cell->ReadFPicture();
  TGraphic* Graphic = Picture ? Picture->GetGraphic() : nullptr;
  if (!Graphic) return;
  AnsiString FileName = SaveGraphicToTemporaryFile(Graphic);
  try {
    float Width = PixelsToPointsX(Grid->GetCanvas(), Graphic->GetWidth());
    float Height = PixelsToPointsY(Grid->GetCanvas(), Graphic->GetHeight());
    TExcelRange Area = X.MergeArea();
    TAlignment Ga = Cell->GetGraphicAlignment();
    TTextLayout Gl = Cell->GetGraphicLayout();
    double Left = PicturePlace(X.GetLeft(), Area.GetWidth(), Width, Ga == taRightJustify, Ga == taCenter);
    double Top = PicturePlace(X.GetTop(), Area.GetHeight(), Height, Gl == tlBottom, Gl == tlCenter);
    Sheet->Shapes().AddPicture(FileName, Variant(false), Variant(true), Left, Top, Width, Height);
  } catch (...) {
    std::remove(FileName.c_str());
    throw;
  }
  std::remove(FileName.c_str());
}

// The value a formula shows: the grid's own once computed; a formula still waiting for spreadsheet
// mode is computed here, so that other programs show its value and not a zero. An error value
// goes as its text, a failed formula as its message, as the grid shows them.
Variant FormulaValue(TTabrix* Grid, TTabrixCell* Cell) {
  Variant Value = Cell->GetValue();
  if (VarIsEmpty(Value)) {
    try {
      TTabrixExpression(Grid).Evaluate(Cell->ReadFFormula(), Cell, Value);
    } catch (const std::exception& E) {
      Value = Variant(AnsiString(E.what()));
    }
  }
  if (VarIsError(Value)) return Variant(ErrorValueText(Value.ErrorCode()));
  if (Value.Type() == varOleStr || Value.Type() == varString) return Variant(CellText(Value.AsWideString()));
  return Value;
}

void ExportValue(TTabrix* Grid, TExcelRange& X, TTabrixCell* Cell) {
  WideString Formula = Cell->ReadFFormula();
  const Variant& Value = Cell->GetValue();
  // A reference into another sheet means nothing in the new workbook: its value goes instead.
  if (!Formula.empty() && Formula.find(u'!') == WideString::npos) {
    FormulaSeparatorsToInvariant(Formula);
    X.SetFormula(u"=" + WithExcelLineBreaks(Formula), FormulaValue(Grid, Cell));
  } else if (Cell->GetCheckBox()) {
    // The box's state is the cell's value, as in delimited text.
    X.SetValue(Variant(Cell->GetCheckBoxChecked()));
  } else if (Value.Type() == varOleStr || Value.Type() == varString) {
    WideString Text = Grid->GetRTFMode() ? Cell->GetPlainText() : Value.AsWideString();
    X.SetValue(Variant(u"'" + CellText(Text)));
  } else if (!VarIsEmpty(Value))
    X.SetValue(Value);
  // Format codes use '.' and ',' whatever the separators: the file keeps the invariant form.
  WideString Format = Cell->GetFormat();
  if (!Format.empty()) {
    try {
      X.SetNumberFormat(Format);
    } catch (const std::exception&) {
      // A format Excel refuses leaves the cell in its general format.
    }
  }
  AnsiString Hint = Cell->GetHint();
  if (!Hint.empty()) X.AddComment(WithExcelLineBreaks(AnsiToWide(Hint)));
  ExportPicture(Grid, X.GetSheet(), X, Cell);
}
}  // namespace

void ExportCellBorderToExcel(TTabrixCell* Cell, TExcelRange& Range) {
  TTabrixCellOuterBorder* Border = Cell->ReadFOuterBorder();
  if (!Border) return;
  if (Border->GetWidth() != 0 && Border->GetColor() != kBorderColorNotSet)
    return Range.BorderAround(EmptyParam(), BorderWeight(Border->GetWidth()), EmptyParam(),
                              Variant(ColorToRGB(Border->GetColor())));
  const struct {
    int Index, Width;
    TColor Color;
  } Sides[] = {{7, Border->GetWidthLeft(), Border->EffectiveColorLeft()},
               {8, Border->GetWidthTop(), Border->EffectiveColorTop()},
               {10, Border->GetWidthRight(), Border->EffectiveColorRight()},
               {9, Border->GetWidthBottom(), Border->EffectiveColorBottom()}};
  for (const auto& Side : Sides) {
    if (Side.Width == 0) continue;
    TExcelBorders Line = Range.Borders(Side.Index);
    Line.SetColor(ColorToRGB(Side.Color));
    if (Side.Width > 1) Line.SetWeight(BorderWeight(Side.Width).AsInteger());
  }
}

void ExportCellToExcel(TTabrix* Grid, TExcelWorksheet* Sheet, TTabrixColumn* Column, TTabrixCell* Cell, int Row,
                       int Col, bool Formatting, bool Values) {
  TExcelRange X = Sheet->Cells(Row, Col);
  if (Formatting) ExportFormatting(Grid, X, Column, Cell);
  if (Values) ExportValue(Grid, X, Cell);
}
