/*
 * Checks copying, cutting and pasting between the grid and the clipboard, both as tab-separated
 * text and in the grid's own cell format. The text helpers QuoteText, UnquoteText, IsTextBlock and
 * ReadTextBlock are checked first. Grid tests use ClipboardGrid, whose Set and Text helpers write
 * and read cells and whose Record helper logs clipboard events in order. MergedPasteGrid runs each
 * merge case twice, once through direct calls and once through Ctrl+C and Ctrl+V on a focused
 * grid. Each fixture clears the clipboard in its constructor, because the clipboard outlives a
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "grid/core/selection/TabrixClipboardCell.h"
#include "grid/core/selection/TabrixClipboardText.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/selection/TabrixTextBlock.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/KeyCodes.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "tests/grid/core/EditorFixture.h"

namespace {

// Eight by eight cells without fixed ones or formulas; the clipboard starts empty.
struct ClipboardGrid : ::testing::Test {
  TTabrix grid{nullptr};
  std::vector<std::string> events;
  ClipboardGrid() {
    grid.SetColCount(8);
    grid.SetRowCount(8);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    // Range select and the cut, copy and paste options are added; the key test below shows Ctrl+V
    // doing nothing once tbxoPaste is removed.
    grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoRangeSelect, tbxoCut, tbxoCopy, tbxoPaste});
    Clipboard()->Clear();
  }
  void Set(int Col, int Row, const WideString& Text) { grid.GetCells(Col, Row)->SetValue(Text); }
  WideString Text(int Col, int Row) {
    const TTabrixCell* cell = grid.ReadCell(Col, Row);
    return cell != nullptr ? cell->GetPlainText() : WideString(u"<none>");
  }
  // Each handler appends its name in call order. The cut-cell entry records the Allow value the
  // grid passed in, and "CutCell-" means the grid proposed refusing that cell.
  void Record() {
    grid.OnStartCut = [&](TObject*) { events.push_back("StartCut"); };
    grid.OnEndCut = [&](TObject*) { events.push_back("EndCut"); };
    grid.OnCutCell = [&](TObject*, TTabrixCell*, bool& Allow) { events.push_back(Allow ? "CutCell" : "CutCell-"); };
    grid.OnCellCut = [&](TObject*, TTabrixCell*) { events.push_back("CellCut"); };
    grid.OnStartCopy = [&](TObject*) { events.push_back("StartCopy"); };
    grid.OnEndCopy = [&](TObject*) { events.push_back("EndCopy"); };
    grid.OnStartPaste = [&](TObject*) { events.push_back("StartPaste"); };
    grid.OnEndPaste = [&](TObject*) { events.push_back("EndPaste"); };
  }
};

TEST(ClipboardText, QuotingAndUnquoting) {
  // QuoteText wraps the text in quotes and doubles each inner quote, so the empty text becomes a
  // pair of quotes, and unquoting that pair gives back the empty text.
  EXPECT_EQ(QuoteText(u""), u"\"\"");
  EXPECT_EQ(QuoteText(u"say \"hi\""), u"\"say \"\"hi\"\"\"");
  EXPECT_EQ(UnquoteText(u""), u"");
  EXPECT_EQ(UnquoteText(u"plain \"x\""), u"plain \"x\"");
  EXPECT_EQ(UnquoteText(u"\"a\"\"b\""), u"a\"b");
  EXPECT_EQ(UnquoteText(QuoteText(u"x\ny \"z\"")), u"x\ny \"z\"");
  EXPECT_EQ(UnquoteText(QuoteText(u"")), u"");
  // Only one whole quoted field is unquoted; any other text is taken as it stands.
  for (const char16_t* text : {u"\"Fast\" Eddie Smith", u"\"a\"\"b\"tail", u"\"quoted without end", u"\"ab\"\"cd",
                               u"\"", u"\"a\"\"", u"\"a\"b\""}) {
    EXPECT_EQ(UnquoteText(text), text);
  }
  // A block needs a separator with text after it. A single trailing tab or line end alone does not
  // make one.
  EXPECT_TRUE(IsTextBlock(u"a\tb"));
  EXPECT_TRUE(IsTextBlock(u"a\r\nb"));
  EXPECT_FALSE(IsTextBlock(u"a\t"));
  EXPECT_FALSE(IsTextBlock(u"x\r\n"));
  // LF and a lone CR end rows as CR LF does; a line break inside a quoted field does not.
  EXPECT_TRUE(IsTextBlock(u"x\ny"));
  EXPECT_TRUE(IsTextBlock(u"x\ry"));
  EXPECT_FALSE(IsTextBlock(u"x\n"));
  EXPECT_FALSE(IsTextBlock(u"x\r"));
  // The only line end outside the quotes is the trailing one, so the text is a single field; a "z"
  // after it opens a second row.
  EXPECT_FALSE(IsTextBlock(u"\"x\ny\"\n"));
  EXPECT_TRUE(IsTextBlock(u"\"x\ny\"\nz"));
}

using TTextRows = std::vector<std::vector<WideString>>;

// Gathers the fields from ReadTextBlock into rows, growing the outer vector whenever a new row
// index appears. The check confirms the callback delivers each row's columns in order from 0.
TTextRows RowsOf(const WideString& Text) {
  TTextRows rows;
  ReadTextBlock(Text, [&](long long Col, long long Row, const WideString& Field) {
    if (Row >= static_cast<long long>(rows.size())) rows.resize(Row + 1);
    EXPECT_EQ(Col, static_cast<long long>(rows[Row].size())) << "fields come in order";
    rows[Row].push_back(Field);
  });
  return rows;
}

TEST(ClipboardText, ABlockEndsItsRowsWithCrLfLfOrALoneCr) {
  // An empty text still yields one row holding one empty field. A trailing tab yields a trailing
  // empty field, unlike a trailing line end.
  const struct {
    const char16_t* Text;
    TTextRows Rows;
  } cases[] = {
      {u"a\tb\r\nc\td", {{u"a", u"b"}, {u"c", u"d"}}},
      {u"a\tb\nc\td\n", {{u"a", u"b"}, {u"c", u"d"}}},
      {u"a\tb\rc\td\r", {{u"a", u"b"}, {u"c", u"d"}}},
      {u"a\nb\r\nc\rd", {{u"a"}, {u"b"}, {u"c"}, {u"d"}}},
      // Empty rows in the middle stay; one line end at the end opens none.
      {u"a\n\nb\r\n\r\n", {{u"a"}, {u""}, {u"b"}, {u""}}},
      {u"", {{u""}}},
      {u"a\t\tb\t", {{u"a", u"", u"b", u""}}},
      // Quoted fields keep their line breaks and tabs, and a doubled quote is one quote.
      {u"\"x\ny\"\tz\n", {{u"x\ny", u"z"}}},
      {u"\"x\r\ny\"\r\n\"a\tb\"\"c\"", {{u"x\r\ny"}, {u"a\tb\"c"}}},
      {u"a\t\"\"\tb", {{u"a", u"", u"b"}}},
      // As the grid copies: a cell with line breaks quoted, quotes elsewhere as they are.
      {u"\"one\ntwo \"\"q\"\"\"\tsay \"x\"\r\nc\td", {{u"one\ntwo \"q\"", u"say \"x\""}, {u"c", u"d"}}},
      // A quote that does not enclose the whole field is an ordinary character.
      {u"\"Fast\" Eddie\n\"5\" screen", {{u"\"Fast\" Eddie"}, {u"\"5\" screen"}}},
      {u"\"open\nnext\tx", {{u"\"open"}, {u"next", u"x"}}},
      {u"\"a\"\"\n\"\n\"b", {{u"a\"\n"}, {u"\"b"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToAnsi(c.Text));
    EXPECT_EQ(RowsOf(c.Text), c.Rows);
  }
}

// Clipboard text exactly as LibreOffice Calc on Linux leaves it (tests/data/clipboard says how it
// was made), pasted at the current cell.
TEST_F(ClipboardGrid, TablesCopiedInLibreOfficeOnLinuxPasteRowByRow) {
  const struct {
    const char* File;
    TTextRows Rows;
  } cases[] = {
      {"libreoffice-a1-b3.txt", {{u"a", u"b"}, {u"c", u"d"}, {u"e", u"f"}}},
      {"libreoffice-column.txt", {{u"Ann"}, {u"Kim"}, {u"Tom"}}},
      {"libreoffice-runners.txt",
       {{u"Bib", u"Name", u"Race"},
        {u"101", u"Ann Lee", u"5K"},
        {u"102", u"Kim \"KJ\" Park", u"10K"},
        {u"103", u"Tom Jo", u""},
        {u"104", u"Raj", u"15K"}}},
      // One cell with a line break comes as two lines of text, and pastes as two rows.
      {"libreoffice-cell-with-line-break.txt", {{u"Tom"}, {u"Jo"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    // Shrinking the grid to 1 by 1 and growing it back to 8 by 8 drops the cells left by the
    // previous file.
    grid.SetColCount(1);
    grid.SetRowCount(1);
    grid.SetColCount(8);
    grid.SetRowCount(8);
    // The file is read in binary so its line ends reach the clipboard unchanged.
    std::ifstream file(std::string(KP_TEST_DATA) + "/clipboard/" + c.File, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    Clipboard()->SetAsText(bytes);
    ASSERT_TRUE(grid.FocusCell(1, 1));
    ASSERT_TRUE(grid.PasteFromClipboard());
    // The 7 by 7 cells from (1,1) are checked. Positions outside the expected rows and fields must
    // have no cell at all, so the paste creates nothing outside the block.
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 7; ++col) {
        const bool inside = row < static_cast<int>(c.Rows.size()) && col < static_cast<int>(c.Rows[row].size());
        const TTabrixCell* cell = grid.ReadCell(col + 1, row + 1);
        const WideString shown = cell != nullptr ? cell->GetPlainText() : WideString(u"<none>");
        EXPECT_EQ(shown, inside ? c.Rows[row][col] : WideString(u"<none>")) << col + 1 << "," << row + 1;
      }
    }
  }
}

TEST_F(ClipboardGrid, ALfEndedValueGoesIntoEverySelectedCellWithoutItsLineEnd) {
  // Each text has one trailing line end, so it is no block: it fills the whole selection like a
  // plain value, without the LF, the lone CR or the enclosing quotes. Pasting into a single cell
  // gives the same result.
  for (const char16_t* text : {u"x\n", u"x\r", u"\"x\"\n"}) {
    SCOPED_TRACE(WideToAnsi(text));
    Clipboard()->SetWideText(text);
    ASSERT_TRUE(grid.SetSelection(1, 1, 2, 1));
    ASSERT_TRUE(grid.PasteFromClipboard());
    EXPECT_EQ(Text(1, 1), u"x");
    EXPECT_EQ(Text(2, 1), u"x");
    ASSERT_TRUE(grid.GetCells(4, 4)->PasteFromClipboard());
    EXPECT_EQ(Text(4, 4), u"x");
  }
}

TEST_F(ClipboardGrid, CopyWritesTabsAndLineBreaksOfTheBoundingRectangle) {
  Set(1, 1, u"a");
  Set(2, 1, u"b");
  Set(1, 2, u"c");
  Set(2, 2, u"d");
  Record();
  ASSERT_TRUE(grid.SetSelection(1, 1, 2, 2));
  ASSERT_TRUE(grid.GetSelectionObject()->CopyToClipboard());
  // The wide and ANSI text are identical here, the grid's own cell format is added beside them,
  // and copying fires only StartCopy and EndCopy.
  EXPECT_EQ(GetClipboardWideText(), u"a\tb\r\nc\td");
  EXPECT_EQ(Clipboard()->GetAsText(), "a\tb\r\nc\td");
  EXPECT_TRUE(ClipboardHasTabrixCells());
  EXPECT_EQ(events, (std::vector<std::string>{"StartCopy", "EndCopy"}));
  // Line breaks inside a cell are quoted, a quote alone is not.
  Set(1, 1, u"one\r\ntwo \"q\"");
  Set(2, 1, u"say \"x\"");
  ASSERT_TRUE(grid.GetSelectionObject()->CopyToClipboard());
  // "one\r\ntwo "q"" is written with its CR LF reduced to LF, enclosed in quotes and with its
  // inner quotes doubled. "say "x"" has no line break, so it stays as it is.
  EXPECT_EQ(GetClipboardWideText(), u"\"one\ntwo \"\"q\"\"\"\tsay \"x\"\r\nc\td");
}

TEST_F(ClipboardGrid, OneCellCopiedWithLineBreaksPastesBackAsTwoLines) {
  Set(1, 1, u"first\r\nsecond");
  ASSERT_TRUE(grid.GetCells(1, 1)->CopyToClipboard());
  // A single copied cell with a line break becomes one quoted field. Pasting that text back gives
  // one cell holding an LF, not two rows.
  EXPECT_EQ(GetClipboardWideText(), u"\"first\nsecond\"");
  Clipboard()->SetAsText("\"first\nsecond\"");  // as another program would leave it
  ASSERT_TRUE(grid.GetCells(3, 3)->PasteFromClipboard());
  EXPECT_EQ(Text(3, 3), u"first\nsecond");
}

TEST_F(ClipboardGrid, PastedTextLosesOneFinalLineBreakAndFollowsTheFormat) {
  // The trailing CR LF is dropped, and under the default format "0042" becomes the integer 42,
  // while the "@" format keeps the string "0042".
  Clipboard()->SetWideText(u"0042\r\n");
  TTabrixCell* number = grid.GetCells(1, 1);
  ASSERT_TRUE(number->PasteFromClipboard());
  EXPECT_EQ(number->GetValue().AsInteger(), 42);
  TTabrixCell* text = grid.GetCells(2, 1);
  text->SetFormat(u"@");
  ASSERT_TRUE(text->PasteFromClipboard());
  EXPECT_EQ(VarType(text->GetValue()), varOleStr);
  EXPECT_EQ(text->GetValue().AsWideString(), u"0042");
  // A text that only starts with a quote is no quoted field.
  Clipboard()->SetWideText(u"\"Fast\" Eddie Smith");
  ASSERT_TRUE(text->PasteFromClipboard());
  EXPECT_EQ(text->GetValue().AsWideString(), u"\"Fast\" Eddie Smith");
  text->SetReadOnly(true);
  Clipboard()->SetWideText(u"new");
  // A read-only cell refuses the paste and keeps its old value.
  EXPECT_FALSE(text->PasteFromClipboard());
  EXPECT_EQ(text->GetValue().AsWideString(), u"\"Fast\" Eddie Smith");
}

TEST_F(ClipboardGrid, ASingleValueGoesIntoEverySelectedCell) {
  Clipboard()->SetWideText(u"x\r\n");
  ASSERT_TRUE(grid.SetSelection(1, 1, 3, 1));
  // OnPastePlainText can change the text for each target cell; here only column 3 gets "!" added.
  grid.OnPastePlainText = [](TObject*, int ACol, int, WideString& Text, bool&) {
    if (ACol == 3) Text += u"!";
  };
  ASSERT_TRUE(grid.PasteFromClipboard());
  EXPECT_EQ(Text(1, 1), u"x");
  EXPECT_EQ(Text(2, 1), u"x");
  EXPECT_EQ(Text(3, 1), u"x!");
}

TEST_F(ClipboardGrid, BlocksPasteFromTheCurrentCellAndGrowOnlyWhenAllowed) {
  ASSERT_TRUE(grid.FocusCell(6, 6));
  // Pasted at (6,6) without the grow options, only columns 6 and 7 exist, so "c" is dropped and
  // the count stays 8. "\"5\" screen" is kept because its quotes do not enclose the whole field,
  // and "\"e\"\"\"" unquotes to e".
  Clipboard()->SetWideText(u"a\t\"5\" screen\tc\r\nd\t\"e\"\"\"\r\n");
  ASSERT_TRUE(grid.PasteFromClipboard());
  EXPECT_EQ(grid.GetColCount(), 8);
  EXPECT_EQ(Text(6, 6), u"a");
  EXPECT_EQ(grid.ReadCell(7, 6)->GetValue().AsWideString(), u"\"5\" screen");
  EXPECT_EQ(Text(6, 7), u"d");
  EXPECT_EQ(Text(7, 7), u"e\"");
  // With both grow options the same start needs column 8 and row 8, so both counts become 9. The
  // empty middle line puts "z" at row 8, and row 0 stays untouched.
  grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoAddColsOnPaste, tbxoAddRowsOnPaste});
  Set(6, 0, u"kept");
  ASSERT_TRUE(grid.FocusCell(6, 6));
  Clipboard()->SetWideText(u"a\tb\tc\r\n\r\nz");
  ASSERT_TRUE(grid.PasteFromClipboard());
  EXPECT_EQ(grid.GetColCount(), 9);
  EXPECT_EQ(grid.GetRowCount(), 9);
  EXPECT_EQ(Text(8, 6), u"c");
  EXPECT_EQ(Text(6, 8), u"z");
  EXPECT_EQ(Text(6, 0), u"kept");
}

TEST_F(ClipboardGrid, CopiedCellsPasteWithTheirSpansAttributesAndAdjustedFormulas) {
  // Column A and row 2 address cell (0,1), which holds 6, so the merged cell shows 12. The second
  // column of the merge copies as an empty field.
  grid.SetSpreadsheetEnabled(true);
  grid.GetCells(0, 0)->SetValue(5);
  grid.GetCells(0, 1)->SetValue(6);
  grid.MergeHoriz(1, 2, 1, u" ");
  TTabrixCell* merged = grid.GetCells(1, 1);
  merged->SetFormula(u"A2*2");
  merged->SetHint("hint");
  merged->SetColor(0x0000FF);
  merged->SetCustomData(Variant(3.5));
  Set(1, 2, u"below");
  ASSERT_TRUE(grid.SetSelection(1, 1, 2, 2));
  ASSERT_TRUE(grid.GetSelectionObject()->CopyToClipboard());
  EXPECT_EQ(GetClipboardWideText(), u"12\t\r\nbelow\t");
  ASSERT_TRUE(grid.FocusCell(4, 4));
  // Pasting at (4,4) shifts the copy by 3 columns and 3 rows, so A2 becomes D5, that is (3,4).
  // Setting that cell to 10 makes the pasted formula give 20.
  ASSERT_TRUE(grid.PasteFromClipboard());
  TTabrixCell* pasted = grid.ReadCell(4, 4);
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(grid.ReadCell(5, 4), pasted);
  EXPECT_EQ(pasted->GetFormula(), u"D5*2");
  EXPECT_EQ(pasted->GetHint(), "hint");
  EXPECT_EQ(pasted->GetColor(), 0x0000FF);
  EXPECT_EQ(pasted->GetCustomData().AsDouble(), 3.5);
  EXPECT_EQ(Text(4, 5), u"below");
  grid.GetCells(3, 4)->SetValue(10);
  EXPECT_EQ(pasted->GetValue().AsInteger(), 20);
}

TEST_F(ClipboardGrid, MergesWiderAndTallerThan255CellsPasteWhole) {
  grid.SetColCount(520);
  grid.SetRowCount(260);
  Set(1, 1, u"wide");
  TTabrixCell* merged = grid.ReadCell(1, 1);
  // Spans of 256 and 257 exceed one byte. Pasted at (260,0), the merge covers columns 260 to 516
  // and rows 0 to 257, so (516,257) reads the same cell.
  merged->SetAddCols(256);
  merged->SetAddRows(257);
  ASSERT_TRUE(grid.SetSelection(1, 1, 257, 258));
  ASSERT_TRUE(grid.GetSelectionObject()->CopyToClipboard());
  ASSERT_TRUE(grid.FocusCell(260, 0));
  ASSERT_TRUE(grid.PasteFromClipboard());
  TTabrixCell* pasted = grid.ReadCell(260, 0);
  ASSERT_NE(pasted, merged);
  EXPECT_EQ(pasted->GetPlainText(), u"wide");
  EXPECT_EQ(pasted->GetAddCols(), 256);
  EXPECT_EQ(pasted->GetAddRows(), 257);
  EXPECT_EQ(grid.ReadCell(516, 257), pasted);
}

// A merged cell pasted where its area takes in other cells: the cells of the selection that an
// earlier paste covers are pasted into no more, and a merge reaching into the area from beside it
// stays whole with what it holds. Done by the calls and by Ctrl+C and Ctrl+V on a focused grid,
// the keys carrying the control characters the X server gives them.
struct MergedPasteGrid : ::testing::TestWithParam<bool> {
  TFocusedGrid focused;
  // A reference to the focused fixture's grid, so the grid setup and the key helpers act on one
  // grid.
  TTabrix& grid = focused.Grid;
  MergedPasteGrid() {
    grid.SetColCount(8);
    grid.SetRowCount(8);
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoRangeSelect, tbxoCopy, tbxoPaste});
    Clipboard()->Clear();
  }
  // The parameter picks keys when true and direct calls when false.
  bool ByKeys() const { return GetParam(); }
  void Copy() {
    if (ByKeys()) {
      focused.KeyWithText(Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
    } else {
      ASSERT_TRUE(grid.GetSelectionObject()->CopyToClipboard());
    }
  }
  void Paste() {
    if (ByKeys()) {
      focused.KeyWithText(Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    } else {
      ASSERT_TRUE(grid.PasteFromClipboard());
    }
  }
  // The value shown at a position, and the extent of the cell that shows it.
  std::string At(int Col, int Row) {
    const TTabrixCell* cell = grid.ReadCell(Col, Row);
    if (cell == nullptr) return "<none>";
    return WideToAnsi(cell->GetPlainText()) + " " + std::to_string(cell->GetStartCol()) + "," +
           std::to_string(cell->GetStartRow()) + "+" + std::to_string(cell->GetAddCols()) + "," +
           std::to_string(cell->GetAddRows());
  }
};

// The two-column merge is pasted over a selection five columns wide. It lands at 1, 3 and 5, each
// time skipping the column the previous paste covers, and the last one reaches column 6, past the
// selection.
TEST_P(MergedPasteGrid, ARowOfTargetsTakesTheMergeWhereAnEarlierOneLeftRoom) {
  grid.GetCells(1, 1)->SetValue(WideString(u"m"));
  grid.MergeHoriz(1, 2, 1, u"");
  ASSERT_TRUE(grid.SetSelection(1, 1, 2, 1));
  Copy();
  ASSERT_TRUE(grid.SetSelection(1, 3, 5, 3));
  Paste();
  EXPECT_EQ(At(1, 3), "m 1,3+1,0");
  EXPECT_EQ(At(2, 3), "m 1,3+1,0");
  EXPECT_EQ(At(3, 3), "m 3,3+1,0");
  EXPECT_EQ(At(4, 3), "m 3,3+1,0");
  EXPECT_EQ(At(5, 3), "m 5,3+1,0");
  EXPECT_EQ(At(6, 3), "m 5,3+1,0");
}

// The two-row merge pasted at (3,3) would cover (3,4), which belongs to the merge starting at
// (2,4). The pasted cell stays single, the neighbour keeps its span and "n", and (2,3) gets no
// cell.
TEST_P(MergedPasteGrid, AMergeBesideTheTargetKeepsItsAreaAndItsValue) {
  grid.GetCells(1, 1)->SetValue(WideString(u"p"));
  grid.MergeVert(1, 1, 2, u"");
  grid.GetCells(2, 4)->SetValue(WideString(u"n"));
  grid.MergeHoriz(2, 3, 4, u"");
  ASSERT_TRUE(grid.SetSelection(1, 1, 1, 2));
  Copy();
  ASSERT_TRUE(grid.FocusCell(3, 3));
  Paste();
  EXPECT_EQ(At(3, 3), "p 3,3+0,0");
  EXPECT_EQ(At(2, 4), "n 2,4+1,0");
  EXPECT_EQ(At(3, 4), "n 2,4+1,0");
  EXPECT_EQ(grid.ReadCell(2, 3), nullptr);
}

// Bool runs every MergedPasteGrid test once with false and once with true.
INSTANTIATE_TEST_SUITE_P(CallsAndKeys, MergedPasteGrid, ::testing::Bool());

// Cells copied together keep the merge beside their target as well.
TEST_F(ClipboardGrid, CopiedCellsPastedBesideAMergeLeaveItWhole) {
  Set(1, 1, u"p");
  grid.MergeVert(1, 1, 2, u"");
  Set(2, 1, u"q");
  Set(2, 4, u"n");
  grid.MergeHoriz(2, 3, 4, u"");
  ASSERT_TRUE(grid.SetSelection(1, 1, 2, 2));
  ASSERT_TRUE(grid.GetSelectionObject()->CopyToClipboard());
  ASSERT_TRUE(grid.FocusCell(3, 3));
  ASSERT_TRUE(grid.PasteFromClipboard());
  EXPECT_EQ(Text(3, 3), u"p");
  EXPECT_EQ(Text(4, 3), u"q");
  EXPECT_EQ(Text(2, 4), u"n");
  // Both positions must give the same cell object, so the merge at (2,4) was not split by the
  // paste.
  EXPECT_EQ(grid.ReadCell(3, 4), grid.ReadCell(2, 4));
  EXPECT_EQ(grid.ReadCell(2, 4)->GetAddCols(), 1);
}

TEST_F(ClipboardGrid, CutAsksPerCellAndEmptiesOnlyTheAllowedOnes) {
  Set(1, 1, u"a");
  Set(2, 1, u"locked");
  grid.GetCells(2, 1)->SetReadOnly(true);
  Record();
  ASSERT_TRUE(grid.SetSelection(1, 1, 2, 1));
  ASSERT_TRUE(grid.GetSelectionObject()->CutToClipboard());
  // The read-only cell is refused: its field stays empty in the text, it keeps "locked", and only
  // the allowed cell fires CellCut. The emptied cell (1,1) is removed, not just cleared.
  EXPECT_EQ(GetClipboardWideText(), u"a\t");
  EXPECT_EQ(grid.ReadCell(1, 1), nullptr);
  EXPECT_EQ(Text(2, 1), u"locked");
  EXPECT_EQ(events, (std::vector<std::string>{"StartCut", "CutCell", "CutCell-", "CellCut", "EndCut"}));
  // One read-only cell is cut only when the handler allows it.
  TTabrixCell* cell = grid.GetCells(2, 1);
  // Cutting a single read-only cell returns false until the handler sets Allow. After that its
  // value is emptied and its text goes to the clipboard.
  EXPECT_FALSE(cell->CutToClipboard());
  grid.OnCutCell = [](TObject*, TTabrixCell*, bool& Allow) { Allow = true; };
  EXPECT_TRUE(cell->CutToClipboard());
  EXPECT_TRUE(VarIsEmpty(cell->GetValue()));
  EXPECT_EQ(GetClipboardWideText(), u"locked");
}

TEST_F(ClipboardGrid, PicturesAndBordersTravelWithTheCell) {
  TBitmap bitmap;
  bitmap.SetSize(4, 3);
  TTabrixCell* source = grid.GetCells(1, 1);
  source->GetPicture()->SetGraphic(&bitmap);
  source->GetOuterBorder()->SetWidthLeft(2);
  source->GetOuterBorder()->SetColorTop(0xFF);
  ASSERT_TRUE(source->CopyToClipboard());
  // Copying a cell with a picture also puts a bitmap on the clipboard.
  EXPECT_TRUE(Clipboard()->HasFormat(CF_BITMAP));
  TTabrixCell* target = grid.GetCells(3, 3);
  ASSERT_TRUE(target->PasteFromClipboard());
  ASSERT_NE(target->GetGraphic(), nullptr);
  EXPECT_EQ(target->GetGraphic()->GetWidth(), 4);
  ASSERT_NE(target->ReadFOuterBorder(), nullptr);
  EXPECT_EQ(target->ReadFOuterBorder()->GetWidthLeft(), 2);
  EXPECT_EQ(target->ReadFOuterBorder()->GetColorTop(), 0xFF);
  // Only the outer border was touched on the source, so the target gets no inner border object.
  EXPECT_EQ(target->ReadFInnerBorder(), nullptr);
  // Text pasted over a picture leaves the picture without its graphic.
  Clipboard()->SetWideText(u"t");
  ASSERT_TRUE(target->PasteFromClipboard());
  EXPECT_EQ(target->GetGraphic(), nullptr);
  EXPECT_EQ(Text(3, 3), u"t");
}

TEST_F(ClipboardGrid, AnImageGoesIntoEverySelectedCellThatAllowsIt) {
  TBitmap bitmap;
  bitmap.SetSize(2, 2);
  Clipboard()->SetGraphic(bitmap);
  Set(1, 1, u"replaced");
  // The handler refuses column 2, so (2,1) gets no graphic, while (1,1) gets one and loses its
  // text.
  grid.OnPasteGraphics = [](TObject*, int ACol, int, TGraphic*, bool& CanPaste) { CanPaste = ACol != 2; };
  ASSERT_TRUE(grid.SetSelection(1, 1, 2, 1));
  ASSERT_TRUE(grid.PasteFromClipboard());
  ASSERT_NE(grid.ReadCell(1, 1)->GetGraphic(), nullptr);
  EXPECT_TRUE(VarIsEmpty(grid.ReadCell(1, 1)->GetValue()));
  EXPECT_EQ(grid.GetCells(2, 1)->GetGraphic(), nullptr);
  Clipboard()->Clear();
  // With the clipboard emptied, pasting has nothing to take and returns false.
  EXPECT_FALSE(grid.PasteFromClipboard());
}

TEST_F(ClipboardGrid, DamagedCellDataFallsBackToTheText) {
  TClipboard* clipboard = Clipboard();
  // The damaged cell data and the plain text are set between Open and Close, so both formats are
  // on the clipboard at once.
  clipboard->Open();
  clipboard->SetBuffer(TabrixCellsClipboardFormat(), {'T', 'P', 'F', '0', 200, 'x'});
  clipboard->SetWideText(u"plain");
  clipboard->Close();
  EXPECT_TRUE(ClipboardHasTabrixCells());
  // One cell gives up on the damaged data; a range takes the text instead.
  EXPECT_FALSE(grid.GetCells(3, 3)->PasteFromClipboard());
  ASSERT_TRUE(grid.SetSelection(1, 1, 2, 1));
  EXPECT_TRUE(grid.PasteFromClipboard());
  EXPECT_EQ(Text(1, 1), u"plain");
  EXPECT_EQ(Text(2, 1), u"plain");
}

TEST_F(ClipboardGrid, KeysCopyCutAndPaste) {
  Set(1, 1, u"k");
  ASSERT_TRUE(grid.FocusCell(1, 1));
  uint16_t key = 'C';
  // KeyDown takes the key as a variable, which is why it is reassigned before each call. Ctrl+C
  // copies, Shift+Insert pastes and Ctrl+X cuts; Ctrl+V does nothing once tbxoPaste is removed.
  grid.KeyDown(key, TShiftState{ssCtrl});
  EXPECT_EQ(GetClipboardWideText(), u"k");
  ASSERT_TRUE(grid.FocusCell(2, 2));
  key = VK_INSERT;
  grid.KeyDown(key, TShiftState{ssShift});
  EXPECT_EQ(Text(2, 2), u"k");
  key = 'X';
  grid.KeyDown(key, TShiftState{ssCtrl});
  EXPECT_EQ(grid.GetCells(2, 2)->GetPlainText(), u"");
  grid.SetOptions(grid.GetOptions() - TTabrixOptions{tbxoPaste});
  key = 'V';
  grid.KeyDown(key, TShiftState{ssCtrl});
  EXPECT_EQ(grid.GetCells(2, 2)->GetPlainText(), u"");
}

TEST_F(ClipboardGrid, LoadFromStringsFillsRowsAndColumns) {
  TStringList lines;
  lines.Add("1\ttext\t2.5");
  lines.Add("");
  lines.Add("a\tb\tc\td\te\tf\tg\th\ti");
  grid.GetCells(1, 0)->SetFormat(u"@");
  // Each string becomes one row from column 0, with fields split at tabs, and numeric fields
  // become numbers. The empty line leaves row 1 without cells, the nine-field line grows the grid
  // to 9 columns, and a null list returns false.
  ASSERT_TRUE(grid.LoadFromStrings(&lines));
  EXPECT_FALSE(grid.LoadFromStrings(nullptr));
  EXPECT_EQ(grid.GetCells(0, 0)->GetValue().AsInteger(), 1);
  EXPECT_EQ(grid.GetCells(2, 0)->GetValue().AsDouble(), 2.5);
  EXPECT_EQ(Text(1, 0), u"text");
  EXPECT_EQ(grid.ReadCell(0, 1), nullptr);
  EXPECT_EQ(grid.GetColCount(), 9);
  EXPECT_EQ(Text(8, 2), u"i");
}

}  // namespace
