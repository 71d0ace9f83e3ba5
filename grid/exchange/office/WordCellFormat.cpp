#include "grid/exchange/office/WordCellFormat.h"

#include <cstdio>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCellBorder.h"
#include "grid/core/TabrixColumn.h"
#include "grid/core/TabrixUtils.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Exceptions.h"

namespace {
// The Word objects of one cell, each fetched on first use and reused for the rest of the cell.
class TWordCellObjects {
 public:
  TWordCellObjects(TWordTable& ATable, int ARow, int ACol) : FTable(ATable), FRow(ARow), FCol(ACol) {}
  TWordCell& Cell() {
    if (!FCell) FCell = FTable.Cell(FRow, FCol);
    return *FCell;
  }
  TWordRange& Range() {
    if (!FRange) FRange = Cell().Range();
    return *FRange;
  }
  TWordParagraphs& Paragraphs() {
    if (!FParagraphs) FParagraphs = Range().Paragraphs();
    return *FParagraphs;
  }
  TWordFont& Font() {
    if (!FFont) FFont = Range().Font();
    return *FFont;
  }

 private:
  TWordTable& FTable;
  int FRow, FCol;
  std::optional<TWordCell> FCell;
  std::optional<TWordRange> FRange;
  std::optional<TWordParagraphs> FParagraphs;
  std::optional<TWordFont> FFont;
};

void SendFontDifferences(TWordFont& Target, const TFont* Own, const TFont* Column, int Version) {
  if (Own->GetName() != Column->GetName()) Target.SetName(Own->GetName());
  if (ColorToRGB(Own->GetColor()) != ColorToRGB(Column->GetColor())) {
    if (Version > 8)
      Target.SetColor(ColorToRGB(Own->GetColor()));
    else
      Target.SetColorIndex(ColorToWordColorIndex(Own->GetColor()));
  }
  if (Own->GetSize() != Column->GetSize()) Target.SetSize(static_cast<float>(Own->GetSize()));
  TFontStyles Mine = Own->GetStyle(), Theirs = Column->GetStyle();
  if (Mine.Contains(fsBold) != Theirs.Contains(fsBold)) Target.SetBold(OleBool(Mine.Contains(fsBold)));
  if (Mine.Contains(fsItalic) != Theirs.Contains(fsItalic)) Target.SetItalic(OleBool(Mine.Contains(fsItalic)));
  if (Mine.Contains(fsUnderline) != Theirs.Contains(fsUnderline))
    Target.SetUnderline(OleBool(Mine.Contains(fsUnderline)));
  if (Mine.Contains(fsStrikeOut) != Theirs.Contains(fsStrikeOut))
    Target.SetStrikeThrough(OleBool(Mine.Contains(fsStrikeOut)));
}

void SetBorderColor(TWordBorder Border, TColor Color, int Version) {
  if (Version > 8)
    Border.SetColor(ColorToRGB(Color));
  else
    Border.SetColorIndex(ColorToWordColorIndex(Color));
}

// Word may refuse a line width; the other sides still go out.
template <typename TSetWidth>
void TryLineWidth(TSetWidth SetWidth) {
  try {
    SetWidth();
  } catch (const std::exception&) {}
}

// Places the cell's picture beside, above, below or instead of the text, as its alignment and
// layout against the text's ask.
void InsertPicture(TWordDocument& Document, TWordTable& Table, int Row, int Col, TWordCellObjects& Word,
                   TTabrixCell* Cell, const AnsiString& FileName) {
  TGraphic* Graphic = Cell->GetGraphic();
  TCanvas* Canvas = Cell->GetGrid()->GetCanvas();
  TAlignment Ga = Cell->GetGraphicAlignment(), Ta = Cell->GetTextAlignment();
  TTextLayout Gl = Cell->GetGraphicLayout(), Tl = Cell->GetTextLayout();
  bool NoText = Cell->GetPlainText().empty();
  auto Add = [&](const TWordRange& At) {
    TWordInlineShape Shape = Document.InlineShapes().AddPicture(FileName, OleBool(false), OleBool(true), At);
    Shape.SetHeight(PixelsToPointsY(Canvas, Graphic->GetHeight()));
    Shape.SetWidth(PixelsToPointsX(Canvas, Graphic->GetWidth()));
  };
  auto BeforeCellEnd = [&] {
    int P = Table.Cell(Row, Col).Range().End() - 1;
    return Document.Range(P, P);
  };
  if (Ga == taRightJustify && Ta != taRightJustify && Tl == Gl) {
    Add(BeforeCellEnd());
    if (NoText) Word.Paragraphs().SetAlignment(WordParagraphAlignment(Ga));
  } else if (Gl == tlTop && Tl == tlBottom && !NoText) {
    Word.Range().InsertParagraphBefore();
    Add(Table.Cell(Row, Col).Range());
    Word.Paragraphs().First().SetAlignment(WordParagraphAlignment(Ga));
  } else if (Gl == tlBottom && Tl == tlTop && !NoText) {
    Word.Range().InsertParagraphAfter();
    Add(BeforeCellEnd());
    Word.Paragraphs().Last().SetAlignment(WordParagraphAlignment(Ga));
  } else {
    Add(Table.Cell(Row, Col).Range());
    if (NoText) {
      Word.Paragraphs().SetAlignment(WordParagraphAlignment(Ga));
      Word.Cell().SetVerticalAlignment(WordVerticalAlignment(Gl));
    }
  }
}

bool HasDrawnSide(const TTabrixCellInnerBorder* Border) {
  return Border &&
         (Border->GetWidthLeft() || Border->GetWidthTop() || Border->GetWidthRight() || Border->GetWidthBottom());
}
}  // namespace

int WordParagraphAlignment(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return 2;
    case taCenter: return 1;
    default: return 0;
  }
}

int WordColumnAlignment(const TTabrixColumn* Column) {
  switch (Column->GetHorizontalAlignment()) {
    case haCenter: return 1;
    case haRight: return 2;
    default: return 0;
  }
}

int WordVerticalAlignment(TTextLayout Layout) {
  switch (Layout) {
    case tlCenter: return 1;
    case tlBottom: return 3;
    default: return 0;
  }
}

void FormatWordCell(TWordDocument& Document, TWordTable& Table, int Version, int Row, int Col, TTabrixColumn* Column,
                    TTabrixCell* Cell, bool WithObjects) {
  TWordCellObjects Word(Table, Row, Col);
  // The cell's own alignment wins over its column's, a left one too.
  const int Alignment = WordParagraphAlignment(Cell->GetTextAlignment());
  if (Alignment != WordColumnAlignment(Column)) Word.Paragraphs().SetAlignment(Alignment);
  if (Cell->GetTextLayout() != Column->GetTextLayout())
    Word.Cell().SetVerticalAlignment(WordVerticalAlignment(Cell->GetTextLayout()));
  if (Cell->CalcFont() != Column->CalcFont())
    SendFontDifferences(Word.Font(), Cell->CalcFont(), Column->CalcFont(), Version);
  TColor Shade = ColorToRGB(Cell->GetColor());
  if (Shade != ColorToRGB(Column->GetColor())) {
    if (Version > 8)
      Word.Range().Shading().SetBackgroundPatternColor(Shade);
    else
      Word.Range().Shading().SetBackgroundPatternColorIndex(ColorToWordColorIndex(Shade));
  }
  if (HasDrawnSide(Cell->ReadFOuterBorder()) && !Cell->GetMerged()) SetWordCellBorders(Word.Cell(), Cell, Version);
  if (!WithObjects) return;
  TPicture* Picture = Cell->ReadFPicture();
  if (Picture && Picture->GetGraphic() && !dynamic_cast<TIcon*>(Picture->GetGraphic())) {
    AnsiString FileName = SaveGraphicToTemporaryFile(Picture->GetGraphic());
    try {
      InsertPicture(Document, Table, Row, Col, Word, Cell, FileName);
    } catch (...) {
      std::remove(FileName.c_str());
      throw;
    }
    std::remove(FileName.c_str());
  }
  if (Cell->GetCheckBox()) {
    int Start = Word.Range().Start();
    TWordFormField Field = Document.FormFields().Add(Document.Range(Start, Start), 71);
    Field.SetCheckBoxValue(Cell->GetCheckBoxChecked());
    Word.Paragraphs().SetAlignment(WordParagraphAlignment(Cell->GetCheckBoxAlignment()));
  }
}

void SetWordCellBorders(TWordCell& WordCell, TTabrixCell* Cell, int Version) {
  const TTabrixCellInnerBorder* Border = Cell->ReadFOuterBorder();
  if (!Border) return;
  TCanvas* Canvas = Cell->GetGrid()->GetCanvas();
  TWordCellBorders Borders = WordCell.Borders();
  if (Border->GetWidth() != 0 && Border->GetColor() != 0x1FFFFFFF) {
    if (Version > 8)
      Borders.SetOutsideColor(ColorToRGB(Border->GetColor()));
    else
      Borders.SetOutsideColorIndex(ColorToWordColorIndex(Border->GetColor()));
    TryLineWidth(
        [&] { Borders.SetOutsideLineWidth(PointsToWordLineWidth(PixelsToPointsX(Canvas, Border->GetWidth()))); });
    return;
  }
  const struct {
    int Width;
    TColor Color;
    int Index;
  } Sides[4] = {{Border->GetWidthLeft(), Border->EffectiveColorLeft(), -2},
                {Border->GetWidthTop(), Border->EffectiveColorTop(), -1},
                {Border->GetWidthRight(), Border->EffectiveColorRight(), -4},
                {Border->GetWidthBottom(), Border->EffectiveColorBottom(), -3}};
  for (const auto& Side : Sides) {
    if (Side.Width <= 0) continue;
    SetBorderColor(Borders.Item(Side.Index), Side.Color, Version);
    TryLineWidth(
        [&] { Borders.Item(Side.Index).SetLineWidth(PointsToWordLineWidth(PixelsToPointsX(Canvas, Side.Width))); });
  }
}
