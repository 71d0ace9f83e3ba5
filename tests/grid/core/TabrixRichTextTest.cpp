#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "EditorFixture.h"
#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"
#include "platform/system/TextEncoding.h"
#include "tests/grid/core/GridScreen.h"

namespace {

// Dark pixels inside a rectangle: bold strokes darken more of them than regular ones.
int DarkPixels(const QImage& Image, const TRect& R) {
  int count = 0;
  for (int y = R.Top; y < R.Bottom; ++y) {
    for (int x = R.Left; x < R.Right; ++x) {
      if (qGray(Image.pixel(x, y)) < 128) ++count;
    }
  }
  return count;
}

void SetText(TTabrix& Grid, int ACol, int ARow, const char* Text) {
  Grid.GetCells(ACol, ARow)->SetValue(Variant(AnsiString(Text)));
}

}  // namespace

TEST(TabrixRichText, BoldRichTextPaintsHeavierThanRegular) {
  TTabrix grid(nullptr);
  grid.SetRTFMode(true);
  grid.SetDefaultColWidth(120);
  SetText(grid, 1, 1, "{\\rtf1 {\\b WWWW}}");
  SetText(grid, 1, 2, "{\\rtf1 WWWW}");
  const QImage image = RenderClient(grid);
  const int bold = DarkPixels(image, grid.CellRect(1, 1));
  const int regular = DarkPixels(image, grid.CellRect(1, 2));
  EXPECT_GT(regular, 0);
  EXPECT_GT(bold, regular + regular / 5);
  // Without rich-text mode the source shows as it stands: far more ink than four letters.
  grid.SetRTFMode(false);
  EXPECT_GT(DarkPixels(RenderClient(grid), grid.CellRect(1, 2)), regular);
}

TEST(TabrixRichText, CellHeightGrowsWithItsLines) {
  TTabrix grid(nullptr);
  grid.SetRTFMode(true);
  SetText(grid, 1, 1, "{\\rtf1 one}");
  SetText(grid, 1, 2, "{\\rtf1 one\\par two\\par three}");
  SetText(grid, 1, 3, "{\\rtf1\\fs72 one}");
  const int one = grid.GetCells(1, 1)->CalcHeight(&grid);
  const int three = grid.GetCells(1, 2)->CalcHeight(&grid);
  EXPECT_GT(one, 0);
  EXPECT_GT(three, one + one / 2);
  // 36-point text is taller than the grid's small default font.
  EXPECT_GT(grid.GetCells(1, 3)->CalcHeight(&grid), one + one / 2);

  TFont font;
  const int lineHeight = grid.MeasureRichTextHeight(nullptr, "{\\rtf1 a}", &font, TRect{0, 0, 200, 0});
  EXPECT_GT(lineHeight, 0);
  EXPECT_GE(grid.MeasureRichTextHeight(nullptr, "{\\rtf1 a\\line b}", &font, TRect{0, 0, 200, 0}), 2 * lineHeight - 1);
  // The rectangle's own height is the least the text gets.
  EXPECT_EQ(grid.MeasureRichTextHeight(nullptr, "{\\rtf1 a}", &font, TRect{0, 0, 200, 90}), 90);
  // Long text wraps in a narrow rectangle.
  EXPECT_GT(grid.MeasureRichTextHeight(nullptr, "{\\rtf1 many words that will not fit}", &font, TRect{0, 0, 30, 0}),
            2 * lineHeight);
}

TEST(TabrixRichText, WidthsFollowTheFormatting) {
  TTabrix grid(nullptr);
  TFont font;
  // Bold "m" is wider than regular "m" in the sans-serif faces.
  const int regular = grid.MeasureRichTextWidth(nullptr, "{\\rtf1 mmmmmmmm}", &font);
  EXPECT_GT(grid.MeasureRichTextWidth(nullptr, "{\\rtf1\\b mmmmmmmm}", &font), regular);
  EXPECT_GT(grid.MeasureRichTextWidth(nullptr, "{\\rtf1 mmmmmmmmmmmmmmmm}", &font), regular + regular / 2);
  // An empty text still measures one letter.
  EXPECT_GT(grid.MeasureRichTextWidth(nullptr, "{\\rtf1 }", &font), 0);

  grid.SetRTFMode(true);
  SetText(grid, 1, 1, "{\\rtf1\\fs60 a rather long rich text}");
  grid.AutoSizeColumn(1);
  EXPECT_GE(grid.GetColWidths(1), grid.MeasureRichTextWidth(nullptr, "{\\rtf1\\fs60 a rather long rich text}", &font));
}

TEST(TabrixRichText, PlainTextOfRichTextCells) {
  TTabrix grid(nullptr);
  const char* rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 one\\par {\\b two}}";
  SetText(grid, 1, 1, rtf);
  EXPECT_EQ(grid.GetCells(1, 1)->GetPlainText(), AnsiToWide(rtf));
  grid.SetRTFMode(true);
  EXPECT_EQ(grid.GetCells(1, 1)->GetPlainText(), u"one\r\ntwo");
  EXPECT_EQ(grid.GetCells(1, 1)->GetRTF(), rtf);
  // A text format takes the plain text in place of "@".
  grid.GetCells(1, 1)->SetFormat(u"Item: @");
  EXPECT_EQ(grid.GetCells(1, 1)->GetPlainText(), u"Item: one\r\ntwo");
  // Plain values still show as they are.
  SetText(grid, 2, 1, "just text");
  EXPECT_EQ(grid.GetCells(2, 1)->GetPlainText(), u"just text");
  grid.GetCells(2, 2)->SetValue(Variant(42));
  EXPECT_EQ(grid.GetCells(2, 2)->GetPlainText(), u"42");
}

TEST(TabrixRichText, AnEditorClosedWithoutAnEditChangesNothing) {
  TFocusedGrid f;
  f.Grid.SetRTFMode(true);
  TTabrixCell* cell = f.Grid.GetCells(1, 1);
  cell->SetValue(Variant(AnsiString(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard A {\b bold} word\par})")));
  const Variant before = cell->GetValue();
  int changes = 0;
  f.Grid.OnCellChanged = [&](TObject*, int, int, const WideString&, WideString&, bool&) { ++changes; };
  f.Grid.SetEditorMode(true);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  f.Grid.SetEditorMode(false);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(VarToStr(cell->GetValue()), VarToStr(before));
}

TEST(TabrixRichText, AValueSetWhileTheEditorIsOpenShowsFormattedInIt) {
  TFocusedGrid f;
  f.Grid.SetRTFMode(true);
  f.Key(Qt::Key_F2);
  ASSERT_TRUE(f.Grid.GetEditorMode());
  f.Grid.GetCells(1, 1)->SetValue(Variant(AnsiString(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard A {\b bold} word})")));
  // The editor shows the text, not its source, with the bold word bold.
  EXPECT_EQ(f.EditorText(), u"A bold word");
  EXPECT_NE(f.Grid.GetInplaceEditor()->GetRTF().find("\\b"), AnsiString::npos);
  // A boolean shows its display text.
  f.Grid.GetCells(1, 1)->SetValue(Variant(true));
  EXPECT_EQ(f.EditorText(), u"TRUE");
}
