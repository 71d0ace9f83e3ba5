#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/store/TabrixCellMargins.h"
#include "grid/core/view/TabrixDrawing.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/controls/Form.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontWidths.h"
#include "platform/system/TextEncoding.h"
#include "platform/system/Variant.h"
#include "support/FocusedInput.h"
#include "tests/grid/core/GridInput.h"

namespace {

const WideString kThreeLines = u"one\r\ntwo\r\nthree";

TEST(TabrixAutoSizeRows, FitsRowsOnRequest) {
  TTabrix grid(nullptr);
  grid.SetOptions(grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  TTabrixCell* cell = grid.GetCells(1, 2);
  cell->SetValue(Variant(kThreeLines));
  const int needed = cell->CalcHeight(&grid);
  ASSERT_GT(needed, grid.GetDefaultRowHeight());
  EXPECT_FALSE(grid.AutoSizeRow(-1));
  EXPECT_FALSE(grid.AutoSizeRow(grid.GetRowCount()));
  EXPECT_TRUE(grid.AutoSizeRow(2));
  EXPECT_EQ(grid.GetRowHeights(2), needed);
  EXPECT_FALSE(grid.AutoSizeRow(2));  // already fitted

  // A list never fits row 0; fitting every row does.
  grid.SetRowHeights(0, 50);
  const int zero[] = {0};
  EXPECT_FALSE(grid.AutoSizeRowsEx(zero, 0));
  EXPECT_EQ(grid.GetRowHeights(0), 50);
  EXPECT_FALSE(grid.AutoSizeRowsEx(zero, -1));
  grid.SetRowHeights(3, 40);
  const int listed[] = {3, 99, -4};
  EXPECT_TRUE(grid.AutoSizeRowsEx(listed, 2));
  EXPECT_EQ(grid.GetRowHeights(3), grid.GetDefaultRowHeight());
  EXPECT_TRUE(grid.AutoSizeRows());
  EXPECT_EQ(grid.GetRowHeights(0), grid.GetDefaultRowHeight());
  EXPECT_EQ(grid.GetRowHeights(2), needed);
}

TEST(TabrixAutoSizeRows, EndingABatchRefitsWhenTheOptionsAreOn) {
  TTabrix grid(nullptr);
  grid.DisableControls();
  grid.GetCells(1, 2)->SetValue(Variant(kThreeLines));
  grid.SetRowHeights(3, 60);
  EXPECT_EQ(grid.GetRowHeights(2), grid.GetDefaultRowHeight());
  grid.EnableControls();
  EXPECT_EQ(grid.GetRowHeights(2), grid.GetCells(1, 2)->CalcHeight(&grid));
  EXPECT_EQ(grid.GetRowHeights(3), grid.GetDefaultRowHeight());

  // Only growing: a tall empty row stays.
  grid.SetOptions(grid.GetOptions() - TTabrixOptions{tbxoAutoDecreaseRowHeights});
  grid.DisableControls();
  grid.SetRowHeights(3, 60);
  grid.EnableControls();
  EXPECT_EQ(grid.GetRowHeights(3), 60);
}

// The texts of a small table: short ones, ones that wrap in a column of the default width, line
// breaks, and tall ones in column 3 and row 6, which are hidden.
WideString TableText(int Col, int Row) {
  if (Col == 3 || Row == 6) return kThreeLines + kThreeLines;
  if ((Col + Row) % 4 == 0) return u"Kestrava Pacevane Spring Run";
  if ((Col + Row) % 5 == 0) return u"two\nlines";
  return u"r" + WideString(1, static_cast<char16_t>(u'0' + Row % 10));
}

// Each row's height as its cells ask for it one by one, outside any batch.
std::vector<int> HeightsCellsAskFor(TTabrix& Grid) {
  std::vector<int> heights;
  for (int row = 0; row < Grid.GetRowCount(); ++row) {
    int tallest = 0;
    for (int col = 0; col < Grid.GetColCount(); ++col) {
      if (TTabrixCell* cell = Grid.ReadCell(col, row)) tallest = std::max(tallest, cell->CalcHeight(&Grid));
    }
    heights.push_back(tallest != 0 ? tallest : Grid.GetDefaultRowHeight());
  }
  return heights;
}

std::vector<int> RowHeights(const TTabrix& Grid) {
  std::vector<int> heights;
  for (int row = 0; row < Grid.GetRowCount(); ++row) heights.push_back(Grid.GetRowHeights(row));
  return heights;
}

TEST(TabrixAutoSizeRows, RowsFitAlikeWhicheverWayTheCellsWereStored) {
  TTabrix byRows(nullptr);
  TTabrix byColumns(nullptr);
  for (TTabrix* grid : {&byRows, &byColumns}) {
    grid->SetColCount(6);
    grid->SetRowCount(12);
    grid->SetColWidths(2, 150);
    grid->GetCols(3)->SetVisible(false);
    grid->GetRows(6)->SetVisible(false);
    grid->DisableControls();
  }
  // Filled in reading order the store keeps the cells row by row, filled column by column it
  // keeps them column by column.
  for (int row = 1; row < 12; ++row) {
    for (int col = 1; col < 6; ++col) byRows.GetAbsoluteCells(col, row)->SetValue(Variant(TableText(col, row)));
  }
  for (int col = 1; col < 6; ++col) {
    for (int row = 1; row < 12; ++row) byColumns.GetAbsoluteCells(col, row)->SetValue(Variant(TableText(col, row)));
  }
  byRows.EnableControls();
  byColumns.EnableControls();
  const std::vector<int> expected = HeightsCellsAskFor(byRows);
  EXPECT_EQ(RowHeights(byRows), expected);
  EXPECT_EQ(RowHeights(byColumns), expected);
  // The wrapping texts raised their rows; the hidden column's tall text raised none until shown.
  EXPECT_GT(byRows.GetRowHeights(3), byRows.GetDefaultRowHeight());
  const int shortRow = byRows.GetRowHeights(1);
  byRows.GetHiddenCols(0)->SetVisible(true);
  byRows.DisableControls();
  byRows.EnableControls();
  EXPECT_GT(byRows.GetRowHeights(1), shortRow);
}

// Fitting every row at once, at the end of a batch or asked for, finds what the plain cells of a
// column share once; a cell of its own look, a merged one, the fixed rows and the heading row
// must still get their own height.
TEST(TabrixAutoSizeRows, CellsOfTheirOwnLookFitAmongPlainOnesWhenEveryRowIsFitted) {
  const std::vector<std::pair<const char*, std::function<void(TTabrix&, TTabrixCell&)>>> ownLooks = {
      {"own font", [](TTabrix&, TTabrixCell& Cell) { Cell.GetFont()->SetSize(20); }},
      {"own word wrap off", [](TTabrix&, TTabrixCell& Cell) { Cell.SetWordWrap(false); }},
      {"own button", [](TTabrix&, TTabrixCell& Cell) { Cell.SetButton(true); }},
      {"merged", [](TTabrix&, TTabrixCell& Cell) { Cell.SetAddCols(1); }},
      {"row's own grid line", [](TTabrix& Grid, TTabrixCell&) { Grid.GetRows(5)->SetGridLineWidth(7); }},
      {"fixed rows' font", [](TTabrix& Grid, TTabrixCell&) { Grid.GetCols(1)->GetFixedRowsFont()->SetSize(18); }},
      {"fixed rows' button", [](TTabrix& Grid, TTabrixCell&) { Grid.GetCols(1)->SetFixedRowsButton(true); }},
      {"own format", [](TTabrix&, TTabrixCell& Cell) { Cell.SetFormat(u"@ and @ again"); }},
      {"own inner border", [](TTabrix&, TTabrixCell& Cell) { Cell.GetInnerBorder()->SetWidth(9); }},
      // A record of settings that are no part of the look: the cell fits as the plain ones do.
      {"own hint and data",
       [](TTabrix&, TTabrixCell& Cell) {
         Cell.SetHint("a hint");
         Cell.SetCustomData(Variant(7));
       }},
      {"column's format", [](TTabrix& Grid, TTabrixCell&) { Grid.GetCols(1)->SetFormat(u"@ and @ again"); }},
      {"fixed rows' format",
       [](TTabrix& Grid, TTabrixCell&) { Grid.GetCols(1)->SetFixedRowsFormat(u"@ and @ again"); }},
  };
  for (const bool asked : {false, true}) {
    for (const auto& [name, makeOwn] : ownLooks) {
      TTabrix grid(nullptr);
      grid.SetColCount(4);
      grid.SetRowCount(8);
      grid.SetFixedRows(2);
      grid.SetSpreadsheetHeaders(true);
      if (asked) {
        grid.SetOptions(grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
      }
      grid.DisableControls();
      // One column of texts that wrap, so that each row is as high as its one cell.
      for (int row = 0; row < 8; ++row) grid.GetCells(1, row)->SetValue(Variant(u"Kestrava Pacevane"));
      makeOwn(grid, *grid.GetCells(1, 5));
      grid.EnableControls();
      if (asked) {
        ASSERT_EQ(grid.GetRowHeights(5), grid.GetDefaultRowHeight()) << name;
        EXPECT_TRUE(grid.AutoSizeRows()) << name;
      }
      EXPECT_EQ(RowHeights(grid), HeightsCellsAskFor(grid)) << name << (asked ? ", asked" : ", batch");
    }
  }
}

// Fitting every row in one walk through the cells meets a row's cells a column apart: each row
// keeps the grid line below its own.
TEST(TabrixAutoSizeRows, RowsOfTheirOwnGridLineFitInOneWalkOverSeveralColumns) {
  TTabrix grid(nullptr);
  grid.SetColCount(4);
  grid.SetRowCount(8);
  grid.DisableControls();
  for (int col = 1; col < 4; ++col) {
    for (int row = 0; row < 8; ++row) grid.GetCells(col, row)->SetValue(Variant(u"Kestrava Pacevane"));
  }
  grid.GetRows(3)->SetGridLineWidth(7);
  grid.GetRows(5)->SetGridLineWidth(3);
  grid.EnableControls();
  EXPECT_EQ(RowHeights(grid), HeightsCellsAskFor(grid));
  EXPECT_GT(grid.GetRowHeights(3), grid.GetRowHeights(5));
}

// A number needs the height its shown text needs, wrapped or not, in a narrow column or a wide
// one, asked for alone or with every row.
TEST(TabrixAutoSizeRows, ANumberIsAsHighAsItsText) {
  // Each value, and whether it wraps to more lines than one in the narrow column.
  const std::pair<Variant, bool> numbers[] = {{Variant(1234567890.5), true},
                                              {Variant(int32_t{-123456789}), true},
                                              {Variant(int64_t{-9223372036854775807LL}), true},
                                              {Variant(int32_t{7}), false},
                                              {Variant(int32_t{-1}), false},
                                              {Variant(int32_t{999}), true},
                                              {Variant(int32_t{-99}), true}};
  for (const auto& [value, wrapsNarrow] : numbers) {
    for (const bool wrap : {false, true}) {
      for (const int width : {20, 200}) {
        TTabrix grid(nullptr);
        grid.SetWordWrap(wrap);
        grid.SetColWidths(1, width);
        TTabrixCell* number = grid.GetCells(1, 1);
        number->SetValue(value);
        TTabrixCell* text = grid.GetCells(1, 2);
        text->SetValue(Variant(number->GetPlainText()));
        ASSERT_TRUE(VarIsStr(text->GetValue()));
        const std::string shown = VarToStr(text->GetValue()) + " " + std::to_string(wrap) + " " + std::to_string(width);
        EXPECT_EQ(number->CalcHeight(&grid), text->CalcHeight(&grid)) << shown;
        grid.AutoSizeRows();
        EXPECT_EQ(grid.GetRowHeights(1), grid.GetRowHeights(2)) << shown;
        EXPECT_EQ(grid.GetRowHeights(1) > grid.GetRowHeights(0), wrap && width == 20 && wrapsNarrow) << shown;
      }
    }
    // In the widest column where its text still wraps, the number wraps as well.
    if (VarToStr(value).size() < 2) continue;
    TTabrix grid(nullptr);
    grid.SetWordWrap(true);
    TTabrixCell* number = grid.GetCells(1, 1);
    number->SetValue(value);
    TTabrixCell* text = grid.GetCells(1, 2);
    text->SetValue(Variant(number->GetPlainText()));
    int width = 200;
    grid.SetColWidths(1, width);
    const int oneLine = text->CalcHeight(&grid);
    while (width > 1 && text->CalcHeight(&grid) <= oneLine) grid.SetColWidths(1, --width);
    ASSERT_GT(text->CalcHeight(&grid), oneLine) << VarToStr(value);
    EXPECT_EQ(number->CalcHeight(&grid), text->CalcHeight(&grid)) << VarToStr(value) << " at " << width;
  }
}

// A row that one cell already made tall is fitted without measuring all of the text of a later cell
// that cannot need more; a later cell that does need more, by its text, its number, its border, its
// button or its picture, still makes the row as tall as it needs, fitted with every row or alone.
TEST(TabrixAutoSizeRows, ACellAfterATallerOneStillRaisesItsRowWhenItNeedsMore) {
  const Variant firsts[] = {Variant(u"ab"), Variant(u"Qbaaakuzwsrys"), Variant(1073741823.0),
                            Variant(u"Qbaaakuzwsrysqbaaakuzwsr"), Variant(u"Kestrava Pacevane Spring Run")};
  TBitmap picture;
  picture.SetSize(8, 40);
  const std::vector<std::pair<const char*, std::function<void(TTabrixCell&)>>> laters = {
      {"short name", [](TTabrixCell& Cell) { Cell.SetValue(Variant(u"Kalunva")); }},
      {"name", [](TTabrixCell& Cell) { Cell.SetValue(Variant(u"Wbaaagascpfas")); }},
      {"long name", [](TTabrixCell& Cell) { Cell.SetValue(Variant(u"WbaaagascpfasWbaaagascpfasWbaaagas")); }},
      {"words", [](TTabrixCell& Cell) { Cell.SetValue(Variant(u"Kestrava Pacevane Spring Run")); }},
      {"number", [](TTabrixCell& Cell) { Cell.SetValue(Variant(12345.678)); }},
      {"whole number", [](TTabrixCell& Cell) { Cell.SetValue(Variant(99999999999999.0)); }},
      {"negative number", [](TTabrixCell& Cell) { Cell.SetValue(Variant(-4567890123.125)); }},
      {"number with exponent", [](TTabrixCell& Cell) { Cell.SetValue(Variant(-1.25e-200)); }},
      {"bordered",
       [](TTabrixCell& Cell) {
         Cell.SetValue(Variant(u"Wbaaagascpfas"));
         Cell.GetInnerBorder()->SetWidthTop(9);
       }},
      {"button",
       [](TTabrixCell& Cell) {
         Cell.SetValue(Variant(u"Wbaaagascpfas"));
         Cell.SetButton(true);
       }},
      {"picture beside",
       [&picture](TTabrixCell& Cell) {
         Cell.SetValue(Variant(u"Wbaaagascpfas"));
         Cell.SetGraphic(&picture);
       }},
      {"picture below",
       [&picture](TTabrixCell& Cell) {
         Cell.SetValue(Variant(u"Wbaaagascpfas"));
         Cell.SetGraphic(&picture);
         Cell.SetGraphicLayout(tlBottom);
       }},
  };
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(1 + static_cast<int>(std::size(firsts) * laters.size()));
  grid.DisableControls();
  int row = 1;
  for (const Variant& first : firsts) {
    for (const auto& [name, setLater] : laters) {
      grid.GetCells(1, row)->SetValue(first);
      setLater(*grid.GetCells(2, row));
      ++row;
    }
  }
  grid.EnableControls();
  const std::vector<int> expected = HeightsCellsAskFor(grid);
  EXPECT_EQ(RowHeights(grid), expected);
  for (row = 1; row < grid.GetRowCount(); ++row) {
    grid.SetRowHeights(row, 1);
    grid.AutoSizeRow(row);
    EXPECT_EQ(grid.GetRowHeights(row), expected[row]) << laters[(row - 1) % laters.size()].first << " in " << row;
  }
}

// Characters shaped for each character of a text of Length Japanese letters and emoji without a
// blank, which only shaping measures, while a cell of the grid is set to it and its row fitted.
double ShapedPerCharacterOfLongText(int Length) {
  TTabrix grid(nullptr);
  TBitmap bitmap;
  bitmap.GetCanvas()->GetFont()->Assign(grid.GetFont());
  const TFontWidths& widths = bitmap.GetCanvas()->GetFontWidths();
  WideString text;
  for (int i = 0; static_cast<int>(text.size()) < Length; ++i) {
    text += i % 10 == 9 ? WideString(u"\U0001F3C3") : WideString(1, static_cast<char16_t>(u'\u3042' + i % 70));
  }
  const long long before = widths.ShapedCharacters();
  grid.GetCells(1, 1)->SetValue(Variant(text));
  EXPECT_GT(grid.GetRowHeights(1), Length / 100 * grid.GetDefaultRowHeight());
  return static_cast<double>(widths.ShapedCharacters() - before) / static_cast<double>(text.size());
}

// A pasted page of text without a blank is fitted in time in proportion to its length: each of
// its lines is shaped about as far as it reaches, not the rest of the text again for every line.
TEST(TabrixAutoSizeRows, ALongTextWithoutBlanksIsShapedInProportionToItsLength) {
  const double shortText = ShapedPerCharacterOfLongText(1000);
  EXPECT_GT(shortText, 0);
  EXPECT_LE(ShapedPerCharacterOfLongText(8000), 1.1 * shortText);
}

TEST(TabrixAutoSizeColumns, EmptyColumns) {
  TTabrix grid(nullptr);
  // Fitted in code without headings, an empty column keeps only its grid line.
  EXPECT_TRUE(grid.AutoSizeColumn(2));
  EXPECT_EQ(grid.GetColWidths(2), grid.ColumnGridLineWidth(2));
  EXPECT_FALSE(grid.AutoSizeColumn(grid.GetColCount()));
  // By double click, it goes back to the default width.
  grid.DoAutoSizeColumn(2, true);
  EXPECT_EQ(grid.GetColWidths(2), grid.GetDefaultColWidth());

  grid.SetSpreadsheetHeaders(true);
  grid.SetColWidths(3, 10);
  grid.DoAutoSizeColumn(3, false);
  EXPECT_EQ(grid.GetColWidths(3), grid.GetDefaultColWidth());
  // The row-number column fits the largest row number.
  grid.SetRowCount(10);
  grid.DoAutoSizeColumn(0, true);
  const int twoDigits = grid.GetColWidths(0);
  grid.SetRowCount(10000);
  grid.DoAutoSizeColumn(0, true);
  EXPECT_GT(grid.GetColWidths(0), twoDigits);
  EXPECT_NE(grid.GetColWidths(0), grid.GetDefaultColWidth());
}

TEST(TabrixAutoSizeColumns, ContentDecorationsAddTheirRoom) {
  TTabrix grid(nullptr);
  TTabrixCell* cell = grid.GetCells(1, 1);
  cell->SetValue(Variant(u"A fairly long text"));
  grid.AutoSizeColumn(1);
  const int plain = grid.GetColWidths(1);
  EXPECT_GT(plain, grid.DisplayShiftLeft() + grid.DisplayShiftRight() + grid.ColumnGridLineWidth(1));

  cell->GetInnerBorder()->SetWidthLeft(3);
  cell->GetInnerBorder()->SetWidthRight(2);
  grid.AutoSizeColumn(1);
  EXPECT_EQ(grid.GetColWidths(1), plain + 5);

  TTabrixCell* box = grid.GetCells(1, 2);
  box->SetValue(Variant(u"A fairly long text"));
  box->SetCheckBox(true);
  box->SetCheckBoxAlignment(taLeftJustify);
  grid.AutoSizeColumn(1);
  EXPECT_EQ(grid.GetColWidths(1), plain + kCheckBoxGlyphWidth);

  TTabrixCell* button = grid.GetCells(1, 3);
  button->SetValue(Variant(u"A fairly long text and more"));
  grid.AutoSizeColumn(1);
  const int longer = grid.GetColWidths(1);
  button->SetButton(true);
  grid.AutoSizeColumn(1);
  EXPECT_EQ(grid.GetColWidths(1), longer + 4);

  // A cell merged over two columns counts for the last one, less the first one's width.
  TTabrix merged(nullptr);
  TTabrixCell* wide = merged.GetCells(1, 1);
  wide->SetValue(Variant(u"A fairly long text"));
  merged.AutoSizeColumn(1);
  const int alone = merged.GetColWidths(1);
  wide->SetAddCols(1);
  merged.SetColWidths(1, 30);
  merged.AutoSizeColumn(2);
  EXPECT_EQ(merged.GetColWidths(2), alone - 30);
  merged.AutoSizeColumn(1);  // the merged cell does not end there: the column is empty
  EXPECT_EQ(merged.GetColWidths(1), merged.ColumnGridLineWidth(1));
}

// A grid on a shown, active form, as a user finds it.
class TabrixSizingOnFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form.SetBounds(0, 0, 520, 320);
    Grid = MakeOwned<TTabrix>(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(10, 10, 480, 260);
    ShowActiveForm(Form);
    Grid->SetFocus();
  }

  TForm Form{nullptr};
  TTabrix* Grid = nullptr;
};

TEST_F(TabrixSizingOnFormTest, TypingIntoAnEmptyRowKeepsItsHeightAndMarginsAddToIt) {
  std::vector<int> resized;
  Grid->OnResizeRow = [&](TObject*, int ARow, int&, bool&) { resized.push_back(ARow); };
  Grid->OnRowHeightChanged = [&](TObject*, int ARow, int, int) { resized.push_back(ARow); };
  // "A" in the default 10-point font is 16 pixels high, and a row is that and its grid line.
  EXPECT_EQ(Grid->TextHeightOfA(), 16);
  EXPECT_EQ(Grid->GetDefaultRowHeight(), 17);
  TypeToFocus("K");
  ASSERT_TRUE(Grid->GetEditorMode());
  EXPECT_EQ(Grid->GetRowHeights(1), 17) << "the first character typed fits the row it has";
  KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(VarToStr(Grid->GetCells(1, 1)->GetValue()), "K");
  EXPECT_EQ(Grid->GetRowHeights(1), Grid->GetRowHeights(3)) << "a row with text is as high as an empty one";
  EXPECT_TRUE(resized.empty());

  Grid->GetCellMargins()->SetTop(2);
  EXPECT_EQ(Grid->GetDefaultRowHeight(), 19);
  EXPECT_EQ(Grid->GetRowHeights(1), 19);
  EXPECT_EQ(Grid->GetRowHeights(3), 19);
}

std::unique_ptr<TBitmap> Picture120x20() {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(120, 20);
  return bitmap;
}

TEST(TabrixAutoSizeColumns, APictureIsTheLeastWidth) {
  const std::unique_ptr<TBitmap> picture = Picture120x20();
  const WideString longText = u"A text that is wider than the picture beside it, by far";
  TTabrix textOnly(nullptr);
  textOnly.GetCells(1, 1)->SetValue(Variant(longText));
  textOnly.AutoSizeColumn(1);
  const int longWidth = textOnly.GetColWidths(1);
  ASSERT_GT(longWidth, 121);
  // The picture alone, beside a short text, and beside a text wider than itself.
  for (const WideString& text : {WideString(), WideString(u"ab"), longText}) {
    TTabrix grid(nullptr);
    TTabrixCell* cell = grid.GetCells(1, 1);
    cell->SetValue(Variant(text));
    cell->SetGraphic(picture.get());
    grid.SetColWidths(1, 30);
    EXPECT_TRUE(grid.AutoSizeColumn(1));
    const int expected = text == longText ? longWidth : 120 + grid.ColumnGridLineWidth(1);
    EXPECT_EQ(grid.GetColWidths(1), expected) << "text \"" << WideToAnsi(text) << "\"";
  }
}

TEST_F(TabrixSizingOnFormTest, DoubleClickOnTheBorderOfAPictureColumnFitsThePicture) {
  const std::unique_ptr<TBitmap> picture = Picture120x20();
  Grid->GetCells(2, 1)->SetGraphic(picture.get());
  Grid->SetColWidths(2, 30);
  const int border = Grid->CellRect(2, 0).Left + Grid->GetColWidths(2);
  DoubleClick(*Grid, border - 1, 5);
  EXPECT_EQ(Grid->GetColWidths(2), 120 + Grid->ColumnGridLineWidth(2));
}

TEST(TabrixAutoSizeColumns, DoubleClickKeepsTheLimitsAndReportsTheResize) {
  TTabrix grid(nullptr);
  grid.GetCells(2, 1)->SetValue(Variant(u"A fairly long text that is much wider than its column may be"));
  grid.GetCols(2)->SetMaxWidth(150);
  std::vector<std::pair<int, int>> resized;
  grid.OnColumnResized = [&](TObject*, int Index, int OldSize, int NewSize) {
    resized.emplace_back(Index, NewSize);
    EXPECT_EQ(OldSize, grid.GetDefaultColWidth());
  };
  grid.DoAutoSizeColumn(2, true);
  EXPECT_EQ(grid.GetColWidths(2), 150);
  ASSERT_EQ(resized.size(), 1u);
  EXPECT_EQ(resized[0], std::make_pair(2, 150));
  grid.DoAutoSizeColumn(2, true);  // no change, no report
  EXPECT_EQ(resized.size(), 1u);
}

TEST(TabrixAutoSizeColumns, BatchReportsWidthsOnceItIsDone) {
  TTabrix grid(nullptr);
  grid.GetCells(1, 1)->SetValue(Variant(u"Wide enough text here"));
  grid.GetCells(3, 1)->SetValue(Variant(u"x"));
  std::vector<int> reported;
  grid.OnColumnWidthChanged = [&](TObject*, int Index, int OldSize, int NewSize) {
    reported.push_back(Index);
    EXPECT_EQ(OldSize, grid.GetDefaultColWidth());
    EXPECT_EQ(NewSize, grid.GetColWidths(Index));
    // Every column of the batch is fitted before the first report.
    EXPECT_NE(grid.GetColWidths(1), grid.GetDefaultColWidth());
  };
  const int cols[] = {3, 1, 42};
  EXPECT_TRUE(grid.AutoSizeColumnsEx(cols, 2));
  EXPECT_EQ(reported, (std::vector<int>{3, 1}));
  EXPECT_FALSE(grid.AutoSizeColumnsEx(cols, -1));
  EXPECT_FALSE(grid.AutoSizeColumnsEx(cols, 1));  // nothing changes a second time
  reported.clear();
  EXPECT_TRUE(grid.AutoSizeColumns());
  EXPECT_EQ(reported.size(), static_cast<size_t>(grid.GetColCount() - 2));
}

}  // namespace
