#include "grid/exchange/office/ExcelCellExport.h"

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixUtils.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "platform/graphics/Font.h"
#include "platform/office/ExcelApplication.h"
#include "platform/system/TextEncoding.h"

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

void ExportFont(TExcelRange& X, TFont* CellFont, TFont* ColumnFont) {
  if (CellFont == ColumnFont) return;
  TExcelFont F = X.Font();
  if (CellFont->GetName() != ColumnFont->GetName()) F.SetName(CellFont->GetName());
  if (CellFont->GetSize() != ColumnFont->GetSize()) F.SetSize(CellFont->GetSize());
  if (ColorToRGB(CellFont->GetColor()) != ColorToRGB(ColumnFont->GetColor())) F.SetColor(ColorToRGB(CellFont->GetColor()));
  TFontStyles A = CellFont->GetStyle(), B = ColumnFont->GetStyle();
  if (A.Contains(fsBold) != B.Contains(fsBold)) F.SetBold(A.Contains(fsBold));
  if (A.Contains(fsItalic) != B.Contains(fsItalic)) F.SetItalic(A.Contains(fsItalic));
  if (A.Contains(fsUnderline) != B.Contains(fsUnderline)) F.SetUnderline(Variant(A.Contains(fsUnderline)));
  if (A.Contains(fsStrikeOut) != B.Contains(fsStrikeOut)) F.SetStrikethrough(A.Contains(fsStrikeOut));
}

void ExportFormatting(TTabrix* Grid, TExcelRange& X, TTabrixColumn* Column, TTabrixCell* Cell) {
  if (Cell->GetTextLayout() != Column->GetTextLayout()) X.SetVerticalAlignment(TextLayoutToExcel(Cell->GetTextLayout()));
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
}

// Excel reads number formats in the program's own separators.
WideString LocalNumberFormat(WideString Format) {
  WideChar Decimal = WideDecimalSeparator(), Thousands = WideThousandSeparator();
  if (Decimal == u'.' && Thousands == u',') return Format;
  for (WideChar& C : Format) {
    if (C == u'.') C = Decimal;
    else if (C == u',') C = Thousands;
  }
  return Format;
}

void ExportValue(TTabrix* Grid, TExcelRange& X, TTabrixCell* Cell) {
  WideString Formula = Cell->ReadFFormula();
  const Variant& Value = Cell->GetValue();
  // A reference into another sheet means nothing in the new workbook: its value goes instead.
  if (!Formula.empty() && Formula.find(u'!') == WideString::npos) {
    FormulaSeparatorsToInvariant(Formula);
    X.SetFormula(u"=" + WithExcelLineBreaks(Formula));
  } else if (Value.Type() == varOleStr || Value.Type() == varString) {
    WideString Text = Grid->GetRTFMode() ? Cell->GetPlainText() : Value.AsWideString();
    X.SetValue(Variant(u"'" + WithExcelLineBreaks(Text)));
  } else if (!VarIsEmpty(Value))
    X.SetValue(Value);
  WideString Format = Cell->GetFormat();
  if (!Format.empty()) {
    try {
      X.SetNumberFormat(LocalNumberFormat(Format));
    } catch (const std::exception&) {
      // A format Excel refuses leaves the cell in its general format.
    }
  }
  AnsiString Hint = Cell->GetHint();
  if (!Hint.empty()) X.AddComment(WithExcelLineBreaks(AnsiToWide(Hint)));
}
}  // namespace

void ExportCellToExcel(TTabrix* Grid, TExcelWorksheet* Sheet, TTabrixColumn* Column, TTabrixCell* Cell, int Row, int Col,
                       bool Formatting, bool Values) {
  TExcelRange X = Sheet->Cells(Row, Col);
  if (Formatting) ExportFormatting(Grid, X, Column, Cell);
  if (Values) ExportValue(Grid, X, Cell);
}
