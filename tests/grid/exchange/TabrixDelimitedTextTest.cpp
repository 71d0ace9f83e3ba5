/*
 * Checks how the grid reads and writes delimited text files. LoadFromCSV and LoadFromTabDelimited
 * take a file written into a scratch folder and place its fields from a given absolute column and
 * row. The loaded fields are typed as the editor would type them, the grid grows to hold them, and
 * one encoding is chosen for the whole file. SaveToCSV and SaveToTabDelimited are compared byte
 * for byte, covering quoting, merged blocks, check boxes, hidden lines and the locale's list
 * separator. TListSeparatorScope changes the global FormatSettings for one test, so its destructor
 * must run before another test reads that setting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/ValueConversion.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextEncoding.h"

namespace {

// Returns the shown text of an absolute cell, or an empty string where no cell object exists, so
// checks of untouched cells never dereference null.
WideString TextAt(TTabrix& Grid, int AbsoluteCol, int AbsoluteRow) {
  TTabrixCell* cell = Grid.ReadAbsoluteCell(AbsoluteCol, AbsoluteRow);
  return cell != nullptr ? cell->GetPlainText() : WideString();
}

// Runs a test under another list separator and puts the old one back.
class TListSeparatorScope {
 public:
  // The old separator is saved before it is replaced. FormatSettings is shared by every test, and
  // an ASSERT that ends a test early still runs the destructor, so the old value always comes
  // back.
  explicit TListSeparatorScope(char Separator) : FSaved(FormatSettings.ListSeparator) {
    FormatSettings.ListSeparator = Separator;
  }
  ~TListSeparatorScope() { FormatSettings.ListSeparator = FSaved; }

 private:
  char FSaved;
};

TEST(TabrixCsvLoad, FieldsAreTypedAndPlaced) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(3);
  // Two rows, the second ending in an empty third field. The grid is already 3 by 3, so this load
  // needs no growth.
  const std::string file = folder.Write("typed.csv", "1.5,word,TRUE\r\n'12,\"a\"\"b\",\r\n");
  ASSERT_TRUE(grid.LoadFromCSV(file, 0, 0));
  EXPECT_EQ(VarType(grid.ReadAbsoluteCell(0, 0)->GetValue()), varDouble);
  EXPECT_DOUBLE_EQ(grid.ReadAbsoluteCell(0, 0)->GetValue().AsDouble(), 1.5);
  EXPECT_EQ(grid.ReadAbsoluteCell(1, 0)->GetValue().AsWideString(), u"word");
  EXPECT_EQ(VarType(grid.ReadAbsoluteCell(2, 0)->GetValue()), varBoolean);
  // The apostrophe is kept and the field stays text.
  EXPECT_TRUE(VarIsStr(grid.ReadAbsoluteCell(0, 1)->GetValue()));
  EXPECT_EQ(grid.ReadAbsoluteCell(0, 1)->GetValue().AsWideString(), u"'12");
  EXPECT_EQ(TextAt(grid, 1, 1), u"a\"b");
  EXPECT_TRUE(VarIsEmpty(grid.ReadAbsoluteCell(2, 1)->GetValue()));
  // The final line break adds no row.
  EXPECT_EQ(grid.GetRowCount(), 3);
}

// Every field is typed as the editor types its text, whichever first look takes it, and every row
// is as tall as its tallest cell asks for, whichever cell may be left unmeasured.
TEST(TabrixCsvLoad, FieldsAreTypedAsTypedTextAndRowsFitTheirTallestCell) {
  // Thirty fields, six to a row, make five rows. They mix numbers around the 15- and 16-digit
  // limits, signs, separators, currency, a date, Boolean spellings with and without extra letters,
  // and plain words.
  const std::vector<std::string> fields = {"12",
                                           "-0",
                                           "0.5",
                                           "123456789012345",
                                           "1234567890123456",
                                           "-12345678.9012345",
                                           "1073741823",
                                           "40503.486",
                                           "1,234",
                                           "1,2345",
                                           "1.",
                                           ".5",
                                           "+7",
                                           "1e5",
                                           "$12.50",
                                           "12/25/2026",
                                           "TRUE",
                                           "false",
                                           "True ",
                                           "Trues",
                                           "Troll",
                                           "Fred",
                                           "Kalunva",
                                           "Qbaaakuzwsrys",
                                           "Zo\xC3\xAB",
                                           "12a",
                                           "-",
                                           "Kestrava Pacevane Spring Run",
                                           "99999999999999",
                                           "-4567890123.125"};
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) {
    // A field holding a comma is quoted so that its comma is not read as a separator. Every sixth
    // field ends its row with CRLF: i = 5 closes row 0 and i = 29 closes row 4, and that final
    // break adds no row.
    const bool quoted = fields[i].find(',') != std::string::npos;
    text += (quoted ? "\"" + fields[i] + "\"" : fields[i]) + (i % 6 == 5 ? "\r\n" : ",");
  }
  TScratchFolder folder;
  TTabrix grid(nullptr);
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("typed-table.csv", text), 0, 0));
  for (size_t i = 0; i < fields.size(); ++i) {
    Variant expected;
    // The expected value comes from TextToVariant on the same text, so the check follows the
    // editor's own typing rules rather than a fixed list.
    TextToVariant(expected, AnsiToWide(fields[i]), -1, false);
    // Field i lands in column i % 6 and row i / 6. For example, field 14 ("$12.50") goes to column
    // 2, row 2.
    const Variant& loaded = grid.ReadAbsoluteCell(static_cast<int>(i % 6), static_cast<int>(i / 6))->GetValue();
    ASSERT_EQ(VarType(loaded), VarType(expected)) << fields[i];
    EXPECT_EQ(loaded.AsWideString(), expected.AsWideString()) << fields[i];
  }
  // Each row must be as tall as the largest CalcHeight among its existing cells, or the default
  // height when none reports one, so the load must have measured every cell of every row.
  for (int row = 0; row < grid.GetRowCount(); ++row) {
    int tallest = 0;
    for (int col = 0; col < grid.GetColCount(); ++col) {
      if (TTabrixCell* cell = grid.ReadCell(col, row)) tallest = std::max(tallest, cell->CalcHeight(&grid));
    }
    EXPECT_EQ(grid.GetRowHeights(row), tallest != 0 ? tallest : grid.GetDefaultRowHeight()) << row;
  }
}

TEST(TabrixCsvLoad, CheckBoxAndTextFormatCells) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(2);
  grid.GetCells(0, 0)->SetCheckBox(true);
  grid.GetCells(1, 0)->SetFormat(u"@");
  grid.GetCells(2, 0)->SetCheckBox(true);
  // A cell's own check box or "@" format decides how its field is taken. TRUE checks the box and
  // leaves the value empty, while 007 stays a string with its zeros. The file has no final line
  // break and is still one row.
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("boxes.csv", "TRUE,007,maybe"), 0, 0));
  TTabrixCell* box = grid.ReadAbsoluteCell(0, 0);
  EXPECT_TRUE(VarIsEmpty(box->GetValue()));
  EXPECT_TRUE(box->GetCheckBoxChecked());
  EXPECT_TRUE(VarIsStr(grid.ReadAbsoluteCell(1, 0)->GetValue()));
  EXPECT_EQ(grid.ReadAbsoluteCell(1, 0)->GetValue().AsWideString(), u"007");
  // A check-box cell receiving a text that is no Boolean keeps it as its value.
  EXPECT_EQ(grid.ReadAbsoluteCell(2, 0)->GetValue().AsWideString(), u"maybe");
  // The unrecognised text also leaves the box unchecked.
  EXPECT_FALSE(grid.ReadAbsoluteCell(2, 0)->GetCheckBoxChecked());
}

// A column formatted as text keeps its fields as typed, in its fixed rows by its fixed rows'
// format, and a cell of another format of its own types its field.
TEST(TabrixCsvLoad, ColumnsFormattedAsTextKeepTheirFields) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(5);
  grid.SetFixedRows(1);
  grid.GetCols(1)->SetFormat(u"@");
  grid.GetCols(2)->SetFixedRowsFormat(u"@");
  grid.GetCells(1, 3)->SetFormat(u"0.00");
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("text.csv", "1,2,3\n4,5,6\n7,8,9\n10,11,12"), 0, 0));
  // Row 0 is the fixed row, so there only column 2, through its fixed-rows format "@", keeps text.
  // Rows 1 and 2 keep text in column 1 through the column format. Row 3 types column 1 because the
  // cell's own "0.00" wins over the column.
  const std::vector<std::vector<bool>> keptAsText = {
      {false, false, true}, {false, true, false}, {false, true, false}, {false, false, false}};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      EXPECT_EQ(VarIsStr(grid.ReadAbsoluteCell(col, row)->GetValue()), keptAsText[row][col])
          << "column " << col << ", row " << row;
    }
  }
}

// Loading at absolute column 2, row 5 writes "a,b" there and "c" one row below. The absolute size
// must grow to 4 by 7 while cell (0,0) keeps its text, and a later, smaller load must not shrink
// the grid.
TEST(TabrixCsvLoad, GrowsButNeverShrinksOrClears) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(3);
  grid.GetCells(0, 0)->SetValue(Variant(u"keep"));
  ASSERT_TRUE(grid.HideRow(1));
  ASSERT_EQ(grid.GetAbsoluteRowCount(), 3);
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("far.csv", "a,b\nc"), 2, 5));
  // Last field at absolute column 3 and row 6; the hidden row counts towards the size.
  EXPECT_EQ(grid.GetAbsoluteColCount(), 4);
  EXPECT_EQ(grid.GetAbsoluteRowCount(), 7);
  // GetRowCount counts shown rows only: 7 absolute rows less the one hidden row gives 6.
  EXPECT_EQ(grid.GetRowCount(), 6);
  EXPECT_EQ(TextAt(grid, 2, 5), u"a");
  EXPECT_EQ(TextAt(grid, 3, 5), u"b");
  EXPECT_EQ(TextAt(grid, 2, 6), u"c");
  EXPECT_EQ(TextAt(grid, 0, 0), u"keep");
  // A single field at the origin overwrites only cell (0,0), leaving the size and the far cells as
  // they were.
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("small.csv", "z"), 0, 0));
  EXPECT_EQ(grid.GetAbsoluteColCount(), 4);
  EXPECT_EQ(grid.GetAbsoluteRowCount(), 7);
  EXPECT_EQ(TextAt(grid, 0, 0), u"z");
  EXPECT_EQ(TextAt(grid, 2, 6), u"c");
}

TEST(TabrixCsvLoad, EncodingsAndEmptyFile) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  // A leading byte-order mark is no part of the first field.
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("bom.csv", "\xEF\xBB\xBFh\xC3\xA9,x"), 0, 0));
  EXPECT_EQ(TextAt(grid, 0, 0), u"h\u00E9");
  // Bytes that are not UTF-8 are the older 8-bit code page.
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("ansi.csv", "caf\xE9,\x80"), 0, 1));
  EXPECT_EQ(TextAt(grid, 0, 1), u"caf\u00E9");
  EXPECT_EQ(TextAt(grid, 1, 1), u"\u20AC");
  // The whole file decides: a field that would read as UTF-8 on its own is read as the code page
  // when another part of the file is not UTF-8, also inside quotes and after line breaks.
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("mixed.csv", "\xC3\xA9,\"q\xC3\xA9\r\nz\"\r\ncaf\xE9"), 0, 2));
  EXPECT_EQ(TextAt(grid, 0, 2), u"\u00C3\u00A9");
  EXPECT_EQ(TextAt(grid, 1, 2), u"q\u00C3\u00A9\r\nz");
  EXPECT_EQ(TextAt(grid, 0, 3), u"caf\u00E9");
  // Pure UTF-8 with a quoted field that holds a doubled quote and a character beyond the basic
  // plane, which must arrive whole in the wide string.
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("utf8.csv", "\xC3\xA9,\"\xE2\x82\xAC\"\"\xF0\x9F\x8F\x83\""), 0, 4));
  EXPECT_EQ(TextAt(grid, 0, 4), u"\u00E9");
  EXPECT_EQ(TextAt(grid, 1, 4), u"\u20AC\"\U0001F3C3");
  // Counts are taken first, because the empty file must report success yet change neither the rows
  // nor the used cells.
  const int rows = grid.GetRowCount();
  const int cells = grid.GetUsedCells()->GetCount();
  EXPECT_TRUE(grid.LoadFromCSV(folder.Write("empty.csv", ""), 0, 0));
  EXPECT_EQ(grid.GetRowCount(), rows);
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), cells);
}

TEST(TabrixCsvLoad, AFileThatStartsWithAByteOrderMarkStartsWithItsFirstField) {
  // Written by Python's csv module as office programs write UTF-8 (tests/data/csv).
  TTabrix grid(nullptr);
  // KP_TEST_DATA names the test data root. The first field must read as the number 101, not as
  // text carrying the mark in front.
  ASSERT_TRUE(grid.LoadFromCSV(std::string(KP_TEST_DATA) + "/csv/python-bom-runners.csv", 0, 0));
  TTabrixCell* bib = grid.ReadAbsoluteCell(0, 0);
  ASSERT_NE(bib, nullptr);
  EXPECT_EQ(bib->GetValue().Type(), varDouble);
  EXPECT_EQ(bib->GetValue().AsDouble(), 101);
  EXPECT_EQ(TextAt(grid, 1, 0), u"Jos\u00e9 M\u00fcller");
  EXPECT_EQ(TextAt(grid, 0, 1), u"102");
}

// Each refused load returns false and changes nothing. The refused inputs are a missing file, an
// empty name under the folder, a negative start column and a negative start row. The grid keeps
// its 2 by 2 size and has no used cells.
TEST(TabrixCsvLoad, RefusedLoadsLeaveTheGridAlone) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(2);
  grid.SetRowCount(2);
  EXPECT_FALSE(grid.LoadFromCSV(folder.File("missing.csv"), 0, 0));
  EXPECT_FALSE(grid.LoadFromCSV(folder.File(""), 0, 0));
  const std::string file = folder.Write("data.csv", "1,2");
  EXPECT_FALSE(grid.LoadFromCSV(file, -1, 0));
  EXPECT_FALSE(grid.LoadFromTabDelimited(file, 0, -3));
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), 0);
  EXPECT_EQ(grid.GetColCount(), 2);
  EXPECT_EQ(grid.GetRowCount(), 2);
}

TEST(TabrixCsvLoad, SeparatorFollowsTheLocaleAndTheMode) {
  TScratchFolder folder;
  TListSeparatorScope semicolon(';');
  TTabrix grid(nullptr);
  // With ';' as the list separator, CSV splits only on ';', so "2,5" stays one text field instead
  // of becoming two numbers.
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("semi.csv", "1;2,5"), 0, 0));
  EXPECT_DOUBLE_EQ(grid.ReadAbsoluteCell(0, 0)->GetValue().AsDouble(), 1);
  EXPECT_EQ(TextAt(grid, 1, 0), u"2,5");
  // Tab-delimited loading splits only on tabs, so ';' stays inside the field whatever the locale
  // says.
  ASSERT_TRUE(grid.LoadFromTabDelimited(folder.Write("tab.txt", "a;b\tc"), 0, 1));
  EXPECT_EQ(TextAt(grid, 0, 1), u"a;b");
  EXPECT_EQ(TextAt(grid, 1, 1), u"c");
  // A separator beyond ASCII splits the decoded text, and the grid grows to hold it all.
  TListSeparatorScope section('\xa7');
  TTabrix small(nullptr);
  small.SetColCount(1);
  small.SetRowCount(1);
  // The file writes the separator as UTF-8 bytes, yet it must still split "1" from "x", and the 1
  // by 1 grid must grow to 2 by 2.
  ASSERT_TRUE(small.LoadFromCSV(folder.Write("section.csv", "1\xc2\xa7x\r\ny"), 0, 0));
  EXPECT_EQ(small.GetColCount(), 2);
  EXPECT_EQ(small.GetRowCount(), 2);
  EXPECT_EQ(TextAt(small, 1, 0), u"x");
  EXPECT_EQ(TextAt(small, 0, 1), u"y");
}

TEST(TabrixCsvLoad, FormulasAreRecalculatedOnceAfterTheLoad) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(2);
  // Spreadsheet mode is on, so after loading 2 and 5 the formula in C1 must read 7, and the mode
  // must still be on afterwards.
  grid.SetSpreadsheetEnabled(true);
  grid.GetCells(2, 0)->SetFormula(u"A1+B1");
  ASSERT_TRUE(grid.LoadFromCSV(folder.Write("sum.csv", "2,5"), 0, 0));
  EXPECT_TRUE(grid.GetSpreadsheetEnabled());
  EXPECT_DOUBLE_EQ(grid.ReadAbsoluteCell(2, 0)->GetValue().AsDouble(), 7);
}

TEST(TabrixCsvSave, ExactTextWithQuotingMergesAndCheckBoxes) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(5);
  grid.SetRowCount(4);
  grid.SetFixedRows(1);
  // Row 0 is fixed. A quote is doubled, and texts holding a quote, a line break or a comma are
  // quoted. A CRLF inside a cell is written as LF alone, while each record still ends in CRLF.
  grid.GetCells(0, 0)->SetValue(Variant(u"a\"b"));
  grid.GetCells(1, 0)->SetValue(Variant(u"l1\r\nl2"));
  grid.GetCells(2, 0)->SetValue(Variant(u"x,y"));
  // The block at A2 spans 3 columns and 2 rows. Its text is written once, and its covered cells
  // become empty fields.
  TTabrixCell* block = grid.GetCells(0, 1);
  block->SetValue(Variant(u"block"));
  block->SetAddCols(2);
  block->SetAddRows(1);
  TTabrixCell* box = grid.GetCells(3, 1);
  box->SetCheckBox(true);
  box->SetCheckBoxChecked(true);
  // A check-box cell writes its checked state as TRUE or FALSE; its value never reaches the file.
  box->SetValue(Variant(u"ignored"));
  // A column's default check box answers where no cell exists, by the kind of row.
  grid.GetCols(4)->SetCheckBox(true);
  grid.GetCols(4)->SetFixedRowsCheckBox(true);
  grid.GetCols(4)->SetFixedRowsCheckBoxChecked(true);
  const std::string file = folder.File("out.csv");
  ASSERT_TRUE(grid.SaveToCSV(file));
  // Column 4 has no cells, so it writes TRUE in the fixed row from its fixed-rows state and FALSE
  // in the three normal rows from its plain check box.
  EXPECT_EQ(TScratchFolder::Read(file),
            "\"a\"\"b\",\"l1\nl2\",\"x,y\",,TRUE\r\n"
            "block,,,TRUE,FALSE\r\n"
            ",,,,FALSE\r\n"
            ",,,,FALSE\r\n");
}

TEST(TabrixCsvSave, HiddenRowsAndColumnsAndHeadingsAndSeparator) {
  TScratchFolder folder;
  TListSeparatorScope semicolon(';');
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(3);
  grid.SetSpreadsheetHeaders(true);
  // With headings on, the cell names address the data cells, and the heading row and column are
  // not written. Column C and row 3 are hidden and left out.
  grid.CellByName(u"A1")->SetValue(Variant(u"1;2"));
  grid.CellByName(u"B1")->SetValue(Variant(u"3,4"));
  grid.CellByName(u"B2")->SetValue(Variant(u"h\u00E9"));
  ASSERT_TRUE(grid.HideColumn(2));
  ASSERT_TRUE(grid.HideRow(2));
  const std::string file = folder.File("semi.csv");
  ASSERT_TRUE(grid.SaveToCSV(file));
  // Only the field holding the ';' separator is quoted; "3,4" is not. The accented text goes as
  // UTF-8 with nothing before the first field.
  EXPECT_EQ(TScratchFolder::Read(file), "\"1;2\";3,4\r\n;h\xC3\xA9\r\n");
  const std::string tabs = folder.File("tabs.txt");
  ASSERT_TRUE(grid.SaveToTabDelimited(tabs));
  // Tab-delimited output leaves "1;2" unquoted, since ';' separates nothing in this mode.
  EXPECT_EQ(TScratchFolder::Read(tabs), "1;2\t3,4\r\n\th\xC3\xA9\r\n");

  // Loading with headings on lands the first field in absolute column and row 1.
  TTabrix other(nullptr);
  other.SetSpreadsheetHeaders(true);
  ASSERT_TRUE(other.LoadFromCSV(file, 0, 0));
  EXPECT_EQ(TextAt(other, 1, 1), u"1;2");
  EXPECT_EQ(TextAt(other, 2, 2), u"h\u00E9");
  EXPECT_EQ(TextAt(other, 0, 0), u"");
}

TEST(TabrixCsvSave, RoundTripKeepsEveryText) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(2);
  // The texts hold quotes, CRLF, a comma, an empty string and a non-ASCII letter, and each must
  // survive a save and a load. The 1 by 1 copy must grow to 3 by 2.
  const WideString texts[] = {u"plain", u"with \"quotes\"", u"two\r\nlines", u"comma, inside", u"", u"\u00FCml"};
  for (int i = 0; i < 6; ++i) grid.GetCells(i % 3, i / 3)->SetValue(Variant(texts[i]));
  const std::string file = folder.File("round.csv");
  ASSERT_TRUE(grid.SaveToCSV(file));
  TTabrix copy(nullptr);
  copy.SetColCount(1);
  copy.SetRowCount(1);
  ASSERT_TRUE(copy.LoadFromCSV(file, 0, 0));
  EXPECT_EQ(copy.GetColCount(), 3);
  EXPECT_EQ(copy.GetRowCount(), 2);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(TextAt(copy, i % 3, i / 3), texts[i]) << i;
}

TEST(TabrixCsvSave, UnwritableFileRaises) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  // A path under folders that do not exist makes SaveToCSV throw EFCreateError rather than return
  // false.
  EXPECT_THROW(grid.SaveToCSV(folder.File("no/such/folder/out.csv")), EFCreateError);
}

}  // namespace
