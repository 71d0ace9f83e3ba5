/*
 * Writes one grid cell's formatting into a Word table cell. Only the alignment, vertical layout,
 * font properties, shading and outer border that differ from the cell's column are sent, and the
 * cell's picture and a check-box form field are added when asked. FormatWordCell works through a
 * TWordCellObjects holder that fetches the Word cell, range, paragraphs and font only when a step
 * needs them. Colours go out as RGB when Version is above 8, else as Word colour indexes, in the
 * font, shading and border paths alike. TryLineWidth drops a line width Word refuses, so the
 * colours and the other sides still go out.
 */
#include "grid/exchange/office/WordCellFormat.h"

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/exchange/office/OfficeConversions.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Exceptions.h"

namespace {
// The Word objects of one cell, each fetched on first use and reused for the rest of the cell.
class TWordCellObjects {
 public:
  // Keeps only a reference to the table, which must outlive the holder; nothing is fetched from
  // Word until an accessor is first called.
  TWordCellObjects(TWordTable& ATable, int ARow, int ACol) : FTable(ATable), FRow(ARow), FCol(ACol) {}
  TWordCell& Cell() {
    // Each accessor builds on the one above it: Paragraphs and Font go through Range, and Range
    // goes through Cell. Asking for the font first therefore also fetches and caches the cell and
    // the range, each only once.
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
  // Empty until first asked for; after that the accessor returns this same object for the rest of
  // the cell.
  std::optional<TWordCell> FCell;
  std::optional<TWordRange> FRange;
  std::optional<TWordParagraphs> FParagraphs;
  std::optional<TWordFont> FFont;
};

// Compares each property of Own with Column and sets only those that differ, so Word keeps the
// column's formatting for everything else. Both pointers are dereferenced without a check. Colours
// are compared after ColorToRGB, so two colour values that resolve to the same RGB count as equal.
// Example: a bold 10-point cell in a plain 10-point column sends only SetBold(true).
void SendFontDifferences(TWordFont& Target, const TFont* Own, const TFont* Column, int Version) {
  if (Own->GetName() != Column->GetName()) Target.SetName(Own->GetName());
  if (ColorToRGB(Own->GetColor()) != ColorToRGB(Column->GetColor())) {
    if (Version > 8)
      Target.SetColor(ColorToRGB(Own->GetColor()));
    else
      Target.SetColorIndex(ColorToWordColorIndex(Own->GetColor()));
  }
  if (Own->GetSize() != Column->GetSize()) Target.SetSize(static_cast<float>(Own->GetSize()));
  TFontStyles mine = Own->GetStyle(), theirs = Column->GetStyle();
  // Each style flag is sent on its own, as on or off, so a cell can also clear a style that its
  // column has.
  if (mine.Contains(fsBold) != theirs.Contains(fsBold)) Target.SetBold(OleBool(mine.Contains(fsBold)));
  if (mine.Contains(fsItalic) != theirs.Contains(fsItalic)) Target.SetItalic(OleBool(mine.Contains(fsItalic)));
  if (mine.Contains(fsUnderline) != theirs.Contains(fsUnderline))
    Target.SetUnderline(OleBool(mine.Contains(fsUnderline)));
  if (mine.Contains(fsStrikeOut) != theirs.Contains(fsStrikeOut))
    Target.SetStrikeThrough(OleBool(mine.Contains(fsStrikeOut)));
}

// Uses the same Version split as the font colour: above 8 an RGB value, else the index that
// ColorToWordColorIndex gives.
void SetBorderColor(TWordBorder Border, TColor Color, int Version) {
  if (Version > 8)
    Border.SetColor(ColorToRGB(Color));
  else
    Border.SetColorIndex(ColorToWordColorIndex(Color));
}

// Word may refuse a line width; the other sides still go out.
template <typename TSetWidth>
void TryLineWidth(TSetWidth SetWidth) {
  // Only exceptions derived from std::exception are caught and dropped; any other exception still
  // propagates to the caller.
  try {
    SetWidth();
  } catch (const std::exception&) {}
}

// Places the cell's picture beside, above, below or instead of the text, as its alignment and
// layout against the text's ask.
void InsertPicture(TWordDocument& Document, TWordTable& Table, int Row, int Col, TWordCellObjects& Word,
                   TTabrixCell* Cell, const AnsiString& FileName) {
  // The cases below are tried in order, and the first match wins. A right-aligned picture next to
  // text that is not right-aligned, with the same layout, goes after the cell's text. A picture at
  // the top with text at the bottom gets a new first paragraph, and the reverse gets a new last
  // paragraph. Any other combination is added at the cell's range.
  TGraphic* graphic = Cell->GetGraphic();
  TCanvas* canvas = Cell->GetGrid()->GetCanvas();
  TAlignment ga = Cell->GetGraphicAlignment(), ta = Cell->GetTextAlignment();
  TTextLayout gl = Cell->GetGraphicLayout(), tl = Cell->GetTextLayout();
  // With no text, the picture's alignment may also set the alignment of every paragraph in the
  // cell.
  bool noText = Cell->GetPlainText().empty();
  auto add = [&](const TWordRange& At) {
    // The size comes from the graphic's pixel size, converted to points through the grid's canvas
    // in each direction.
    TWordInlineShape shape = Document.InlineShapes().AddPicture(FileName, OleBool(false), OleBool(true), At);
    shape.SetHeight(PixelsToPointsY(canvas, graphic->GetHeight()));
    shape.SetWidth(PixelsToPointsX(canvas, graphic->GetWidth()));
  };
  auto beforeCellEnd = [&] {
    // The cell's range is read again from the table at call time, after any paragraph inserted
    // just before. One position before its end gives an empty range that lies after the cell's
    // text.
    int p = Table.Cell(Row, Col).Range().End() - 1;
    return Document.Range(p, p);
  };
  // Example: picture right, text left, both centred vertically; the picture goes at the end, and
  // with no text the paragraphs are right-aligned.
  if (ga == taRightJustify && ta != taRightJustify && tl == gl) {
    add(beforeCellEnd());
    if (noText) Word.Paragraphs().SetAlignment(WordParagraphAlignment(ga));
  } else if (gl == tlTop && tl == tlBottom && !noText) {
    // The new empty first paragraph receives the picture and then takes the picture's alignment,
    // while the text below keeps its own alignment.
    Word.Range().InsertParagraphBefore();
    add(Table.Cell(Row, Col).Range());
    Word.Paragraphs().First().SetAlignment(WordParagraphAlignment(ga));
  } else if (gl == tlBottom && tl == tlTop && !noText) {
    // The new empty last paragraph receives the picture, which is inserted before the cell end,
    // and that paragraph alone takes the picture's alignment.
    Word.Range().InsertParagraphAfter();
    add(beforeCellEnd());
    Word.Paragraphs().Last().SetAlignment(WordParagraphAlignment(ga));
  } else {
    add(Table.Cell(Row, Col).Range());
    if (noText) {
      Word.Paragraphs().SetAlignment(WordParagraphAlignment(ga));
      // A picture with no text also gives its layout to the cell as its vertical alignment.
      Word.Cell().SetVerticalAlignment(WordVerticalAlignment(gl));
    }
  }
}

// Any side with a non-zero width counts. A null border, or one with all four sides at zero, skips
// the border export.
bool HasDrawnSide(const TTabrixCellInnerBorder* Border) {
  return Border &&
         (Border->GetWidthLeft() || Border->GetWidthTop() || Border->GetWidthRight() || Border->GetWidthBottom());
}
}  // namespace

// Justified and any other alignment fall to the default case, the same as left.
int WordParagraphAlignment(TAlignment Alignment) {
  switch (Alignment) {
    case taRightJustify: return 2;
    case taCenter: return 1;
    default: return 0;
  }
}

// FormatWordCell compares this value with WordParagraphAlignment's result, so both functions must
// use the same numbers: left 0, centre 1, right 2.
int WordColumnAlignment(const TTabrixColumn* Column) {
  switch (Column->GetHorizontalAlignment()) {
    case haCenter: return 1;
    case haRight: return 2;
    default: return 0;
  }
}

// Top, and any layout not listed, fall to the default 0.
int WordVerticalAlignment(TTextLayout Layout) {
  switch (Layout) {
    case tlCenter: return 1;
    case tlBottom: return 3;
    default: return 0;
  }
}

void FormatWordCell(TWordDocument& Document, TWordTable& Table, int Version, int Row, int Col, TTabrixColumn* Column,
                    TTabrixCell* Cell, bool WithObjects) {
  // Every comparison below is made against the column, which is taken to be formatted in Word
  // already. Each step that finds no difference makes no Word call at all.
  TWordCellObjects word(Table, Row, Col);
  // The cell's own alignment wins over its column's, a left one too.
  const int alignment = WordParagraphAlignment(Cell->GetTextAlignment());
  // Example: a left cell (0) in a centred column (1) sends SetAlignment(0). A centred cell in a
  // centred column sends nothing.
  if (alignment != WordColumnAlignment(Column)) word.Paragraphs().SetAlignment(alignment);
  if (Cell->GetTextLayout() != Column->GetTextLayout())
    word.Cell().SetVerticalAlignment(WordVerticalAlignment(Cell->GetTextLayout()));
  // This compares the two font pointers, not their contents. Two distinct font objects with equal
  // properties reach SendFontDifferences, which then sends nothing.
  if (Cell->CalcFont() != Column->CalcFont())
    SendFontDifferences(word.Font(), Cell->CalcFont(), Column->CalcFont(), Version);
  // The shading is compared in RGB, and the Version split picks an RGB colour or a colour index,
  // as for the font.
  TColor shade = ColorToRGB(Cell->GetColor());
  if (shade != ColorToRGB(Column->GetColor())) {
    if (Version > 8)
      word.Range().Shading().SetBackgroundPatternColor(shade);
    else
      word.Range().Shading().SetBackgroundPatternColorIndex(ColorToWordColorIndex(shade));
  }
  // Merged cells get no border here, even when their outer border has a drawn side.
  if (HasDrawnSide(Cell->ReadFOuterBorder()) && !Cell->GetMerged()) SetWordCellBorders(word.Cell(), Cell, Version);
  // Without WithObjects the cell stops after formatting. This lets a merged area be formatted at
  // every position while its picture and check box go in only once.
  if (!WithObjects) return;
  TPicture* picture = Cell->ReadFPicture();
  // Icons are skipped. Any other graphic is written to a temporary file, and that file object
  // stays in scope until InsertPicture has added the picture.
  if (picture && picture->GetGraphic() && !dynamic_cast<TIcon*>(picture->GetGraphic())) {
    const TTemporaryGraphicFile file(picture->GetGraphic());
    InsertPicture(Document, Table, Row, Col, word, Cell, file.Name());
  }
  if (Cell->GetCheckBox()) {
    // The check box becomes a form field in an empty range at the start of the cell. Its alignment
    // is then applied to every paragraph of the cell.
    int start = word.Range().Start();
    TWordFormField field = Document.FormFields().Add(Document.Range(start, start), wd::FieldFormCheckBox);
    field.SetCheckBoxValue(Cell->GetCheckBoxChecked());
    word.Paragraphs().SetAlignment(WordParagraphAlignment(Cell->GetCheckBoxAlignment()));
  }
}

// Has two paths. A border with one overall width and a set colour goes out as a single outside
// border, and the function returns. Otherwise each side with a positive width gets its own
// effective colour and width. Widths are pixels, turned into points through the grid's canvas and
// then passed through PointsToWordLineWidth.
void SetWordCellBorders(TWordCell& WordCell, TTabrixCell* Cell, int Version) {
  const TTabrixCellInnerBorder* border = Cell->ReadFOuterBorder();
  // A null border sets nothing.
  if (!border) return;
  TCanvas* canvas = Cell->GetGrid()->GetCanvas();
  TWordCellBorders borders = WordCell.Borders();
  if (border->GetWidth() != 0 && border->GetColor() != kBorderColorNotSet) {
    if (Version > 8)
      borders.SetOutsideColor(ColorToRGB(border->GetColor()));
    else
      borders.SetOutsideColorIndex(ColorToWordColorIndex(border->GetColor()));
    TryLineWidth(
        [&] { borders.SetOutsideLineWidth(PointsToWordLineWidth(PixelsToPointsX(canvas, border->GetWidth()))); });
    return;
  }
  // Each side is paired with the index used to fetch it from Word's border collection. The sides
  // are sent in the table's order: left, top, right, bottom.
  const struct {
    int Width;
    TColor Color;
    int Index;
  } sides[4] = {{border->GetWidthLeft(), border->EffectiveColorLeft(), -2},
                {border->GetWidthTop(), border->EffectiveColorTop(), -1},
                {border->GetWidthRight(), border->EffectiveColorRight(), -4},
                {border->GetWidthBottom(), border->EffectiveColorBottom(), -3}};
  for (const auto& side : sides) {
    // A zero or negative width leaves that side as Word already has it.
    if (side.Width <= 0) continue;
    SetBorderColor(borders.Item(side.Index), side.Color, Version);
    // The border item is fetched again inside the lambda, so the width call stands apart from the
    // colour call.
    TryLineWidth(
        [&] { borders.Item(side.Index).SetLineWidth(PointsToWordLineWidth(PixelsToPointsX(canvas, side.Width))); });
  }
}
