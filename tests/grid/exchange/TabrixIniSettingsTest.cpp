/*
 * Tests saving grid settings into ini-style text and loading them back. They cover which sections
 * an empty or filled grid writes, round trips through strings and a file, and reading old and
 * current layouts. They also cover loading counts beyond the grid's limit, malformed entries,
 * entries outside the grid, odd values and a load started from a recalculation handler.
 * SettingsText turns a grid into one text, Section cuts one section out of it, Load feeds a list
 * of lines, and BuildRichGrid fills a grid with most kinds of setting. Many checks compare whole
 * texts, so a save after a load must reproduce the earlier text exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/lines/TabrixRow.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixPrintSettings.h"
#include "grid/exchange/ini/TabrixSettingsReader.h"
#include "grid/formula/FormulaTestSupport.h"
#include "grid/model/TabrixCellBorder.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Form.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Exceptions.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextEncoding.h"

namespace {
// Saves the grid into a string list and joins the lines into one text. A failed save is reported,
// but the test goes on with whatever was written.
AnsiString SettingsText(TTabrix& Grid) {
  TStringList lines;
  EXPECT_TRUE(Grid.SaveToIniStrings(&lines));
  return lines.GetText();
}

// The lines of one section of a settings text, without its header.
AnsiString Section(const AnsiString& Text, const AnsiString& Name) {
  // A section runs from just after its header to the first blank line, and the + 2 keeps the
  // "\r\n" of its last line.
  const AnsiString header = "[" + Name + "]\r\n";
  const size_t start = Text.find(header);
  if (start == AnsiString::npos) return "<none>";
  const size_t body = start + header.size();
  // For the last section no blank line is found: npos + 2 wraps round to 1, and the huge count
  // makes substr take the rest of the text.
  return Text.substr(body, Text.find("\r\n\r\n", body) + 2 - body);
}

// Each string becomes one line of the list, so a test can write a settings text line by line. The
// result is whatever LoadFromIniStrings returns.
bool Load(TTabrix& Grid, const std::vector<const char*>& Text) {
  TStringList lines;
  for (const char* line : Text) lines.Add(line);
  return Grid.LoadFromIniStrings(&lines);
}

// A grid that uses most of what the settings text can hold.
void BuildRichGrid(TTabrix& Grid) {
  Grid.SetColCount(6);
  Grid.SetRowCount(7);
  // Two fixed rows make row numbers in the text differ from the grid's scrolling rows, and
  // GetFixedRows is checked after the load.
  Grid.SetFixedRows(2);
  Grid.SetColWidths(2, 90);
  Grid.SetRowHeights(3, 40);
  Grid.SetHint("grid hint");
  // Saved line breaks in values are replaced with the export tag. With "BR" the value of cell (1,
  // 2) is written as "twoBRlines".
  Grid.SetExportTag("BR");
  Grid.GetPrintHeader()->GetLines()->Add("Page head");
  Grid.GetPrintFooter()->SetDistance(0.25);
  TTabrixColumn* column = Grid.GetAbsoluteCols(1);
  column->SetMovable(false);
  column->SetColor(clYellow);
  column->SetFormat(u"0.00");
  column->SetCheckBoxAlignment(taLeftJustify);
  // Custom data is a Variant, so the saved text must keep its type as well as the 42.
  column->SetCustomData(Variant(42));
  column->GetFont()->SetSize(14);
  Grid.GetAbsoluteRows(4)->SetMaxHeight(99);
  Grid.GetAbsoluteCells(1, 2)->SetValue(Variant(u"two\r\nlines"));
  Grid.GetAbsoluteCells(2, 2)->SetValue(Variant(7));
  Grid.GetAbsoluteCells(3, 2)->SetValue(Variant(2.5));
  // The lowercase reference comes back as "B3*2" after the load.
  Grid.GetAbsoluteCells(4, 2)->SetFormula(u"b3*2");
  TTabrixCell* cell = Grid.GetAbsoluteCells(2, 3);
  cell->SetColor(clRed);
  cell->SetHint("note");
  cell->SetHorizontalAlignment(haRight);
  cell->SetReadOnly(true);
  cell->GetFont()->SetStyle(TFontStyles{fsBold});
  cell->GetOuterBorder()->SetWidth(2);
  cell->GetInnerBorder()->SetColorTop(clBlue);
  TBitmap bitmap;
  // A 3 x 2 bitmap with one green pixel at (1, 1) lets the loaded picture be checked by its
  // content.
  bitmap.SetSize(3, 2);
  bitmap.GetCanvas()->SetPixels(1, 1, clGreen);
  Grid.GetAbsoluteCells(3, 4)->GetPicture()->SetGraphic(&bitmap);
  Grid.DoMergeAbsolute(1, 5, 6, 3);
  // Hiding column 5 of 6 leaves ColCount at 5 while AbsoluteColCount stays 6, as the round trip
  // checks.
  Grid.GetAbsoluteCols(5)->SetVisible(false);
}
}  // namespace

TEST(TabrixIniSave, EmptyGridGivesOnlyGridAndPrintSections) {
  TTabrix grid(nullptr);
  const AnsiString text = SettingsText(grid);
  // rfind at position 0 finds the string only if the text starts with it: the "[Grid]" header,
  // then its About line.
  EXPECT_EQ(text.rfind("[Grid]\r\nAbout=v3.4.3.11 ", 0), 0u);
  EXPECT_NE(text.find("\r\n[PrintFooter]\r\n"), AnsiString::npos);
  EXPECT_NE(text.find("\r\n[PrintHeader]\r\n"), AnsiString::npos);
  size_t sections = 0;
  // Counts the headers that follow a line break, which leaves out the leading "[Grid]".
  for (size_t at = text.find("\r\n["); at != AnsiString::npos; at = text.find("\r\n[", at + 1)) ++sections;
  EXPECT_EQ(sections, 2u);  // after [Grid]
  // The print header of an untouched grid is written out in full, key by key, even though nothing
  // in it was set.
  EXPECT_EQ(Section(text, "PrintHeader"),
            "Font.Charset=1\r\nFont.Color=-2147483640\r\nFont.Name=Arial\r\nFont.Pitch=0\r\nFont.Size=10\r\n"
            "Font.Style=0\r\nAlignment=0\r\nDistance=0\r\n");
  // A second save gives the same text, so saving changes nothing in the grid.
  EXPECT_EQ(SettingsText(grid), text);
}

TEST(TabrixIniSave, SectionsForValuesUnionsColumnsAndOptions) {
  TTabrix grid(nullptr);
  grid.SetColCount(6);
  grid.SetRowCount(6);
  // The 8-bit text is saved with the type code "100" and its break replaced by the default tag
  // "TabrixTag". The integer 7 is written as "0037".
  grid.GetAbsoluteCells(1, 1)->SetValue(Variant(AnsiString("a\r\nb")));
  grid.GetAbsoluteCells(2, 1)->SetValue(Variant(7));
  grid.GetAbsoluteCells(3, 1)->SetFormula(u"B2");
  grid.DoMergeAbsolute(2, 3, 4, 4);
  grid.GetAbsoluteCols(4)->SetVisible(false);
  grid.SetColWidths(1, 80);
  // The column's word wrap is set to the grid's own value, so it differs from nothing and
  // [Col.WordWrap] is not written.
  grid.GetAbsoluteCols(3)->SetWordWrap(grid.GetWordWrap());
  // Only the sign at the start of the Options value is checked, after tbxoFreeCellObjects is
  // added.
  grid.SetOptions(grid.GetOptions() + TTabrixOptions{tbxoFreeCellObjects});
  const AnsiString text = SettingsText(grid);
  EXPECT_EQ(Section(text, "Value"), "1 1=100aTabrixTagb\r\n2 1=0037\r\n");
  EXPECT_EQ(Section(text, "Formula"), "3 1=B2\r\n");
  EXPECT_EQ(Section(text, "Unions"), "2 3=4 4\r\n");
  EXPECT_EQ(Section(text, "Col.Visible"), "4=\r\n");
  EXPECT_EQ(Section(text, "Col.Width"), "1=80\r\n");
  EXPECT_EQ(Section(text, "Col.WordWrap"), "<none>");
  EXPECT_NE(text.find("\r\nOptions=-"), AnsiString::npos);
  // Column sections come before [Grid] and [Unions] after it, and the loading tests depend on this
  // order.
  EXPECT_LT(text.find("[Col.Visible]"), text.find("[Grid]"));
  EXPECT_LT(text.find("[Grid]"), text.find("[Unions]"));
}

TEST(TabrixIniRoundTrip, RichGridComesBackTheSame) {
  TTabrix source(nullptr);
  BuildRichGrid(source);
  const AnsiString text = SettingsText(source);
  TStringList lines;
  lines.SetText(text);
  // Line breaks come back only for a grid whose tag is the one the text was written with.
  TTabrix otherTag(nullptr);
  ASSERT_TRUE(otherTag.LoadFromIniStrings(&lines));
  EXPECT_EQ(otherTag.ReadAbsoluteCell(1, 2)->GetValue().AsWideString(), u"twoBRlines");
  TTabrix target(nullptr);
  target.SetExportTag("BR");
  ASSERT_TRUE(target.LoadFromIniStrings(&lines));
  // The whole text must match, so every setting BuildRichGrid makes survives the load.
  EXPECT_EQ(SettingsText(target), text);

  EXPECT_EQ(target.GetColCount(), 5);
  EXPECT_EQ(target.GetAbsoluteColCount(), 6);
  EXPECT_EQ(target.GetFixedRows(), 2);
  EXPECT_EQ(target.GetColWidths(2), 90);
  // Row 2 has no height of its own, so it is compared with the source grid's rather than with a
  // number.
  EXPECT_EQ(target.GetRowHeights(2), source.GetRowHeights(2));
  EXPECT_EQ(target.GetRowHeights(3), source.GetRowHeights(3));
  EXPECT_EQ(target.GetHint(), "grid hint");
  EXPECT_EQ(target.GetExportTag(), "BR");
  EXPECT_EQ(target.GetPrintHeader()->GetLines()->GetText(), "Page head\r\n");
  EXPECT_DOUBLE_EQ(target.GetPrintFooter()->GetDistance(), 0.25);
  TTabrixColumn* column = target.ReadAbsoluteColumn(1);
  ASSERT_NE(column, nullptr);
  EXPECT_FALSE(column->GetMovable());
  EXPECT_EQ(column->GetColor(), clYellow);
  EXPECT_EQ(column->GetFormat(), u"0.00");
  EXPECT_EQ(column->GetCheckBoxAlignment(), taLeftJustify);
  EXPECT_EQ(column->GetCustomData().AsInteger(), 42);
  EXPECT_EQ(column->CalcFont()->GetSize(), 14);
  EXPECT_EQ(target.ReadAbsoluteRow(4)->GetMaxHeight(), 99);
  EXPECT_EQ(target.ReadAbsoluteCell(1, 2)->GetValue().AsWideString(), u"two\r\nlines");
  EXPECT_EQ(VarType(target.ReadAbsoluteCell(2, 2)->GetValue()), varInteger);
  EXPECT_DOUBLE_EQ(target.ReadAbsoluteCell(3, 2)->GetValue().AsDouble(), 2.5);
  EXPECT_EQ(target.ReadAbsoluteCell(4, 2)->GetFormula(), u"B3*2");
  TTabrixCell* cell = target.ReadAbsoluteCell(2, 3);
  EXPECT_EQ(cell->GetColor(), clRed);
  EXPECT_EQ(cell->GetHint(), "note");
  EXPECT_EQ(cell->GetHorizontalAlignment(), haRight);
  EXPECT_TRUE(cell->GetReadOnly());
  EXPECT_TRUE(cell->CalcFont()->GetStyle().Contains(fsBold));
  EXPECT_EQ(cell->ReadFOuterBorder()->GetWidth(), 2);
  EXPECT_EQ(cell->ReadFInnerBorder()->GetColorTop(), clBlue);
  auto* bitmap = dynamic_cast<TBitmap*>(target.ReadAbsoluteCell(3, 4)->GetGraphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetWidth(), 3);
  EXPECT_EQ(bitmap->GetCanvas()->GetPixels(1, 1), clGreen);
  EXPECT_EQ(target.ReadAbsoluteCell(1, 5)->GetAddCols(), 2);
  EXPECT_EQ(target.ReadAbsoluteCell(1, 5)->GetAddRows(), 1);
  EXPECT_FALSE(target.ReadAbsoluteColumn(5)->GetVisible());
  // After a successful load the loading flag is cleared and no update count is left open.
  EXPECT_FALSE(target.GetLoadingSettings());
  EXPECT_EQ(target.GetUpdateCount(), 0);
}

TEST(TabrixIniRoundTrip, FileSaveAndLoad) {
  // The file sits in gtest's temporary folder and is removed at the end.
  const AnsiString name = testing::TempDir() + "tabrix_settings.ini";
  TTabrix source(nullptr);
  BuildRichGrid(source);
  ASSERT_TRUE(source.SaveToIniFile(name));
  TTabrix target(nullptr);
  target.SetExportTag("BR");
  ASSERT_TRUE(target.LoadFromIniFile(name));
  EXPECT_EQ(SettingsText(target), SettingsText(source));
  // A file that does not exist makes the load return false, and so does a null list.
  EXPECT_FALSE(target.LoadFromIniFile(name + ".missing"));
  EXPECT_FALSE(target.LoadFromIniStrings(nullptr));
  // remove returning 0 shows the file was there to delete.
  EXPECT_EQ(std::remove(name.c_str()), 0);
}

TEST(TabrixIniLoad, VersionNumbers) {
  // Empty text and a lone "v" give 0. The other cases pin the number for three- and four-part
  // versions and for text after the version.
  EXPECT_EQ(TTabrixSettingsReader::VersionOf(""), 0);
  EXPECT_EQ(TTabrixSettingsReader::VersionOf("v"), 0);
  EXPECT_EQ(TTabrixSettingsReader::VersionOf("v2.3.1"), 23100);
  EXPECT_EQ(TTabrixSettingsReader::VersionOf("v3.4.0.1"), 34000);
  EXPECT_EQ(TTabrixSettingsReader::VersionOf("v3.4.3.11 x"), 34300);
  EXPECT_EQ(TTabrixSettingsReader::VersionOf("v2.30."), 23000);
}

TEST(TabrixIniLoad, EmptyAndOldTextsTakeDefaults) {
  TTabrix grid(nullptr);
  grid.SetColCount(9);
  grid.GetAbsoluteCells(2, 2)->SetValue(Variant(1));
  // The text has no About key, so it is read in the oldest layout.
  ASSERT_TRUE(Load(grid, {"[Grid]", "Width=300", "Options=0", "EditorOptions=0", "ColCount=4", "RowCount=3"}));
  EXPECT_EQ(grid.GetWidth(), 300);
  EXPECT_EQ(grid.GetColCount(), 4);
  EXPECT_EQ(grid.GetRowCount(), 3);
  // Text without a version is read in the oldest layout; the cells it does not hold are gone.
  EXPECT_EQ(grid.ReadAbsoluteCell(2, 2), nullptr);
  // These masks pin the options that an old text with Options=0 and EditorOptions=0 ends up with.
  // The base grid's own options end up empty.
  EXPECT_EQ(grid.GetOptions().ToMask(), 0x18000u);
  EXPECT_EQ(grid.GetEditorOptions().ToMask(), 0x03u);
  EXPECT_TRUE(grid.TCustomGrid::GetOptions().Empty());
}

TEST(TabrixIniLoad, CellSectionsOfTheCurrentFormat) {
  TTabrix grid(nullptr);
  ASSERT_TRUE(
      Load(grid, {"[Grid]", "About=v3.4.3.11", "AbsoluteColCount=5", "AbsoluteRowCount=5", "ExportTag=ZZ", "[Value]",
                  "2 3=008oneTabrixTagtwoTabrixTagthree", "1 1=100x=y", "[Col.Font.Size]", "1=14", "[Col.WordWrap]",
                  "2=", "[Unions]", "1 2=2 4", "[Graphic]", "3 3=Q00", "[Col.Movable]", "3="}));
  EXPECT_EQ(grid.ReadAbsoluteCell(2, 3)->GetValue().AsWideString(), u"one\r\ntwo\r\nthree");
  EXPECT_EQ(grid.ReadAbsoluteCell(1, 1)->GetValue().AsWideString(), u"x=y");
  EXPECT_EQ(grid.GetExportTag(), "ZZ");
  EXPECT_EQ(grid.ReadAbsoluteColumn(1)->CalcFont()->GetSize(), 14);
  // Only the size is set in the text, so the column font takes its name from the grid's font.
  EXPECT_EQ(grid.ReadAbsoluteColumn(1)->CalcFont()->GetName(), grid.GetFont()->GetName());
  // Column 0 is not named in the text, so it gets no object.
  EXPECT_EQ(grid.ReadAbsoluteColumn(0), nullptr);
  EXPECT_FALSE(grid.ReadAbsoluteColumn(2)->GetWordWrap());
  EXPECT_FALSE(grid.ReadAbsoluteColumn(3)->GetMovable());
  EXPECT_EQ(grid.ReadAbsoluteCell(1, 2)->GetAddCols(), 1);
  EXPECT_EQ(grid.ReadAbsoluteCell(1, 2)->GetAddRows(), 2);
  // The [Graphic] entry "Q00" leaves the cell with a picture object but no graphic.
  ASSERT_NE(grid.ReadAbsoluteCell(3, 3)->ReadFPicture(), nullptr);
  EXPECT_EQ(grid.ReadAbsoluteCell(3, 3)->GetGraphic(), nullptr);
}

TEST(TabrixIniLoad, OldCellLayout) {
  TTabrix grid(nullptr);
  // In this layout each cell has a section "[col row]" whose numbered lines are joined with
  // "\r\n". A value starting with "=" becomes a formula, so "0==A1" gives the formula A1.
  ASSERT_TRUE(Load(grid, {"[Grid]", "About=v2.2.0", "ColCount=3", "RowCount=3", "[1 1]", "0=first", "1=second", "[2 1]",
                          "0==A1", "[CheckBox]", "2 2=11", "[Cell.ReadOnly]", "1 2=1", "[Cell.Enabled]", "1 2=1"}));
  EXPECT_EQ(grid.ReadAbsoluteCell(1, 1)->GetValue().AsAnsiString(), "first\r\nsecond");
  EXPECT_EQ(grid.ReadAbsoluteCell(2, 1)->GetFormula(), u"A1");
  EXPECT_TRUE(grid.ReadAbsoluteCell(2, 2)->GetCheckBox());
  EXPECT_TRUE(grid.ReadAbsoluteCell(2, 2)->GetCheckBoxChecked());
  EXPECT_EQ(grid.ReadAbsoluteCell(2, 2)->GetCheckBoxAlignment(), taRightJustify);
  EXPECT_TRUE(grid.ReadAbsoluteCell(1, 2)->GetReadOnly());
  EXPECT_FALSE(grid.ReadAbsoluteCell(1, 2)->GetEnabled());
  // Only the cells the text names get an object.
  EXPECT_EQ(grid.ReadAbsoluteCell(0, 0), nullptr);
  EXPECT_EQ(grid.ReadAbsoluteCell(2, 0), nullptr);
}

TEST(TabrixIniLoad, AnOldTextOfHugeCountsReadsOnlyTheCellsItHolds) {
  // 100,000 columns by 100,000 rows fit the grid: the text's one cell is read, no other is made.
  TTabrix grid(nullptr);
  // With 100000 columns counted from 0, the last is 99999, so the "[100000 1]" entry lies outside
  // the grid and is not made.
  ASSERT_TRUE(Load(grid, {"[Grid]", "ColCount=100000", "RowCount=100000", "[99999 99999]", "0=last", "[5 7]", "0==1+1",
                          "[100000 1]", "0=beyond"}));
  EXPECT_EQ(grid.GetColCount(), 100000);
  EXPECT_EQ(grid.GetRowCount(), 100000);
  EXPECT_EQ(grid.ReadAbsoluteCell(99999, 99999)->GetValue().AsAnsiString(), "last");
  EXPECT_EQ(grid.ReadAbsoluteCell(5, 7)->GetFormula(), u"1+1");
  // Only the two cells inside the grid are created, however large the counts are.
  EXPECT_EQ(grid.GetUsedCells()->GetCount(), 2);
}

TEST(TabrixIniLoad, CountsBeyondWhatTheGridHoldsAreRefusedAndTheGridKept) {
  // The last text asks for 134217726 rows, one more than the 134217725 the message must name.
  const std::vector<std::vector<const char*>> texts = {
      {"[Grid]", "ColCount=2000000000"},
      {"[Grid]", "RowCount=2000000000"},
      {"[Grid]", "About=v3.4.3", "AbsoluteColCount=2000000000", "AbsoluteRowCount=5"},
      {"[Grid]", "About=v3.4.3", "AbsoluteColCount=5", "AbsoluteRowCount=134217726"}};
  for (const auto& text : texts) {
    TTabrix grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.GetCells(0, 0)->SetValue(Variant(AnsiString("kept")));
    AnsiString message;
    // The hook stands in for the message box: it records the text and answers IDOK. TScopedValue
    // restores the hook when each pass ends.
    const TScopedValue<TMessageBoxHook> hook(MessageBoxHook, [&](const AnsiString& Said, const AnsiString&, uint32_t) {
      message = Said;
      return IDOK;
    });
    EXPECT_FALSE(Load(grid, text)) << text[1];
    EXPECT_NE(message.find("134217725"), AnsiString::npos) << message;
    // A refused load leaves the earlier counts and cell values in place.
    EXPECT_EQ(grid.GetColCount(), 3);
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.ReadCell(0, 0)->GetValue().AsAnsiString(), "kept");
  }
}

TEST(TabrixIniLoad, MalformedTextsRaiseAndLeaveTheGridUsable) {
  // Each text carries one malformed entry: a column key that is not a number, a font size that is
  // not a number, or one of several [Graphic] strings the load fails on.
  const std::vector<std::vector<const char*>> faults = {
      {"[Grid]", "About=v3.4.3", "[Col.Movable]", "one="},
      {"[Grid]", "About=v3.4.3", "[Graphic]", "1 1=B0000000000GG"},
      {"[Grid]", "About=v3.4.3", "[Graphic]", "1 1=B000000000001020304"},
      {"[Grid]", "About=v3.4.3", "[Graphic]", "1 1=J0FFD8FFE0"},
      {"[Grid]", "About=v3.4.3", "[Graphic]", "1 1=I0001"},
      {"[Grid]", "About=v3.4.3", "[Graphic]", "1 1=M515049430102"},
      {"[Grid]", "About=v3.4.3", "[Cell.Font.Size]", "1 1=big"},
  };
  for (const auto& text : faults) {
    TTabrix grid(nullptr);
    // The load must throw, yet afterwards clear the loading flag, leave no update open and accept
    // a valid text.
    EXPECT_THROW(Load(grid, text), Exception) << text.back();
    EXPECT_FALSE(grid.GetLoadingSettings());
    EXPECT_EQ(grid.GetUpdateCount(), 0);
    EXPECT_TRUE(Load(grid, {"[Grid]", "About=v3.4.3"}));
  }
}

// An entry for a column, row or cell that the grid does not have, as a hand edit makes them, is
// left out; what is valid loads, before the entry and after it.
TEST(TabrixIniLoad, EntriesBeyondTheGridAreLeftOut) {
  // Each case has a valid entry, one outside the 5 x 5 grid, then another valid entry.
  const std::vector<std::vector<const char*>> texts = {
      {"[Value]", "1 1=0037", "9 9=0037", "2 2=0037"},
      {"[Formula]", "1 1=1+6", "1 9=1", "2 2=1+6"},
      {"[Cell.Color]", "1 1=255", "7 2=255", "2 2=255"},
      {"[Col.Movable]", "1=", "40=", "2="},
      {"[Col.Width]", "1=30", "17=30", "2=30"},
      {"[Col.Color]", "1=255", "5=255", "2=255"},
      {"[Row.Visible]", "1=", "40=", "2="},
      {"[Row.Height]", "1=30", "9=30", "2=30"},
      {"[RowHeights]", "1=30", "999=40", "2=30"},
      {"[Unions]", "1 1=2 1", "3 9=4 9", "3 3=4 4"},
  };
  for (const auto& entries : texts) {
    std::vector<const char*> text = {"[Grid]", "About=v3.4.3", "AbsoluteColCount=5", "AbsoluteRowCount=5"};
    text.insert(text.end(), entries.begin(), entries.end());
    TTabrix grid(nullptr);
    bool loaded = false;
    ASSERT_NO_THROW(loaded = Load(grid, text)) << entries[0];
    EXPECT_TRUE(loaded) << entries[0];
    EXPECT_EQ(grid.GetAbsoluteColCount(), 5);
    EXPECT_EQ(grid.GetAbsoluteRowCount(), 5);
    TTabrix reference(nullptr);
    std::vector<const char*> valid = text;
    // Erasing the element at end() - 2, the middle entry, gives the same text without the outside
    // entry. The two grids must then save the same text.
    valid.erase(valid.end() - 2);
    ASSERT_TRUE(Load(reference, valid)) << entries[0];
    EXPECT_EQ(SettingsText(grid), SettingsText(reference)) << entries[0];
  }
}

// A hand edit moves the "[Unions]" header into the middle of "[Grid]": the grid keys after it,
// the counts among them, fall into "[Unions]", and the merge line into the section before. The
// grid takes the default counts, and the cells beyond them are left out.
TEST(TabrixIniLoad, ASectionHeaderMovedIntoGridLoadsWhatIsValid) {
  TTabrix source(nullptr);
  source.SetColCount(8);
  source.SetRowCount(12);
  source.DoMergeAbsolute(5, 0, 1, 6);
  source.GetAbsoluteCells(1, 1)->SetValue(Variant(7));
  source.GetAbsoluteCells(7, 11)->SetValue(Variant(8));
  AnsiString text = SettingsText(source);
  // The 10 characters removed are exactly the "[Unions]\r\n" header, which is put back just before
  // the AbsoluteColCount key.
  text.erase(text.find("[Unions]\r\n"), 10);
  text.insert(text.find("AbsoluteColCount="), "[Unions]\r\n");
  const std::vector<AnsiString> texts = {
      text,
      // The same, cut down to what it takes.
      "[Grid]\r\nAbout=v3.4.3.11\r\n[Unions]\r\nAbsoluteColCount=8\r\n[Value]\r\n1 1=0037\r\n7 1=0038\r\n"};
  for (const AnsiString& moved : texts) {
    TTabrix loaded(nullptr);
    TStringList lines;
    lines.SetText(moved);
    bool done = false;
    // ASSERT_NO_THROW wraps the load so a thrown exception fails this text without ending the
    // whole test.
    ASSERT_NO_THROW(done = loaded.LoadFromIniStrings(&lines));
    EXPECT_TRUE(done);
    EXPECT_EQ(loaded.GetAbsoluteColCount(), 5);
    // Only cells with a value are counted, because used cells may also include cells that hold
    // nothing but other settings.
    int values = 0;
    for (int i = 0; i < loaded.GetUsedCells()->GetCount(); ++i) {
      values += VarIsEmpty(static_cast<TTabrixCell*>(loaded.GetUsedCells()->GetItem(i))->GetValue()) ? 0 : 1;
    }
    EXPECT_EQ(values, 1);
    EXPECT_EQ(loaded.ReadAbsoluteCell(1, 1)->GetValue().AsInteger(), 7);
  }
}

// Two grids of a form read each other. While they recalculate, a recalculation handler of the
// first loads settings text into either grid: nothing the passes held of the cells it freed is
// used, and afterwards every formula has the value it gives.
TEST(TabrixIniLoad, ARecalculationHandlerMayLoadEitherGrid) {
  const std::vector<const char*> text = {"[Grid]",
                                         "About=v3.4.3",
                                         "AbsoluteColCount=10",
                                         "AbsoluteRowCount=10",
                                         "SpreadsheetEnabled=1",
                                         "[Formula]",
                                         "1 1=TABRIX1!C1*3",
                                         "2 2=A1+1"};
  // The loops cover both handler kinds, per cell and after the whole recalculation, and both
  // target grids: four cases in all.
  for (const bool perCell : {false, true}) {
    for (const int target : {0, 1}) {
      TForm form(nullptr);
      TTabrix* grids[] = {MakeOwned<TTabrix>(&form), MakeOwned<TTabrix>(&form)};
      for (int i = 0; i < 2; ++i) {
        grids[i]->SetName(i == 0 ? "Tabrix1" : "Tabrix2");
        grids[i]->SetParent(&form);
        PrepareSpreadsheet(*grids[i]);
      }
      // A1 of the first grid reads B1 of the second, which reads C1 of the first, so setting C1
      // starts passes over both grids.
      grids[0]->CellByName(u"A1")->SetFormula(u"TABRIX2!B1*2");
      grids[1]->CellByName(u"B1")->SetFormula(u"TABRIX1!C1+1");
      bool done = false;
      // The done flag lets the text be loaded once only. The load may itself recalculate and call
      // the handler again.
      auto load = [&] {
        if (done) return;
        done = true;
        Load(*grids[target], text);
      };
      if (perCell) {
        grids[0]->OnRecalculateCell = [&](TObject*, int, int, bool&, Variant&) { load(); };
      } else {
        grids[0]->OnRecalculated = [&](TObject*) { load(); };
      }
      grids[0]->CellByName(u"C1")->SetValue(Variant(5));
      EXPECT_TRUE(done);
      // With the handlers cleared, a full recalculation brings every formula up to date before the
      // values are compared.
      grids[0]->OnRecalculateCell = nullptr;
      grids[0]->OnRecalculated = nullptr;
      grids[0]->Recalculate(nullptr);
      for (TTabrix* grid : grids) {
        for (int i = 0; i < grid->GetUsedCells()->GetCount(); ++i) {
          auto* cell = static_cast<TTabrixCell*>(grid->GetUsedCells()->GetItem(i));
          if (cell->ReadFFormula().empty()) continue;
          // Each stored formula value must equal a fresh evaluation of the same formula in that
          // grid.
          EXPECT_EQ(VarToStr(cell->GetValue()), VarToStr(Evaluate(*grid, cell->ReadFFormula())))
              << perCell << target << WideToAnsi(cell->ReadFFormula());
        }
      }
    }
  }
}

TEST(TabrixIniLoad, AValueThatDoesNotConvertIsLeftOutAlone) {
  TTabrix grid(nullptr);
  // Each bad entry stands beside a valid "0037" entry, so what is left out is only the entry that
  // fails to convert.
  ASSERT_TRUE(Load(grid, {"[Grid]", "About=v3.4.3", "AbsoluteColCount=3", "AbsoluteRowCount=3", "[Cell.CustomData]",
                          "2 2=005x", "[Col.CustomData]", "1=0070079/19/10113", "2=0037", "[Row.CustomData]", "1=X05",
                          "[Value]", "1 1=005abc", "1 2=0070/0/0000", "2 1=0037"}));
  EXPECT_TRUE(VarIsEmpty(grid.ReadAbsoluteCell(1, 1)->GetValue()));
  EXPECT_TRUE(VarIsEmpty(grid.ReadAbsoluteCell(1, 2)->GetValue()));
  EXPECT_EQ(grid.ReadAbsoluteCell(2, 1)->GetValue().AsInteger(), 7);
  EXPECT_TRUE(VarIsEmpty(grid.ReadAbsoluteCell(2, 2)->GetCustomData()));
  EXPECT_TRUE(VarIsEmpty(grid.ReadAbsoluteColumn(1)->GetCustomData()));
  EXPECT_EQ(grid.ReadAbsoluteColumn(2)->GetCustomData().AsInteger(), 7);
  EXPECT_TRUE(VarIsEmpty(grid.ReadAbsoluteRow(1)->GetCustomData()));
}

TEST(TabrixIniRoundTrip, DatesBeyondTheCalendarComeBackAsTheirNumbers) {
  TTabrix source(nullptr);
  // After 31 December 9999 and before 1 January 0001 no date text reads back.
  const double beyond[] = {3e6, -1e6, 2958466, -693594, 2958465.9999999999};
  for (int i = 0; i < 5; ++i) source.GetAbsoluteCells(1, i)->SetValue(Variant::FromDateTime(beyond[i]));
  source.GetAbsoluteCells(2, 0)->SetValue(Variant::FromDateTime(2958465.5));
  source.GetAbsoluteCells(2, 1)->SetValue(Variant::FromDateTime(-693593.25));
  TStringList lines;
  ASSERT_TRUE(source.SaveToIniStrings(&lines));
  TTabrix target(nullptr);
  ASSERT_TRUE(target.LoadFromIniStrings(&lines));
  for (int i = 0; i < 5; ++i) {
    const Variant value = target.ReadAbsoluteCell(1, i)->GetValue();
    EXPECT_EQ(value.Type(), varDouble) << i;
    EXPECT_EQ(value.AsDouble(), beyond[i]) << i;
  }
  // The calendar's last and first days stay dates.
  EXPECT_EQ(target.ReadAbsoluteCell(2, 0)->GetValue().Type(), varDate);
  EXPECT_EQ(target.ReadAbsoluteCell(2, 1)->GetValue().Type(), varDate);
}

TEST(TabrixIniLoad, OddButHarmlessValuesTakeSoundDefaults) {
  TTabrix grid(nullptr);
  // Each key holds a number outside its type's range, a blank tag or a picture without bytes. The
  // checks pin what each one falls back to.
  ASSERT_TRUE(Load(grid, {"[Grid]", "About=v3.4.3", "ScrollBars=9", "BorderStyle=-1", "SpreadsheetStyle=7",
                          "ExportTag=  ", "AbsoluteColCount=4", "AbsoluteRowCount=4", "[Col.HorizontalAlignment]",
                          "1=200", "[Cell.TextLayout]", "1 1=77", "[Graphic]", "2 2=B000000000"}));
  EXPECT_EQ(grid.GetScrollBars(), ssBoth);
  EXPECT_EQ(grid.GetBorderStyle(), bsSingle);
  EXPECT_EQ(grid.GetExportTag(), "TabrixTag");
  EXPECT_EQ(grid.ReadAbsoluteColumn(1)->GetHorizontalAlignment(), haGeneral);
  EXPECT_EQ(grid.ReadAbsoluteCell(1, 1)->GetTextLayout(), tlBottom);
  ASSERT_NE(grid.ReadAbsoluteCell(2, 2)->GetGraphic(), nullptr);
  // A graphic entry with no image bytes still gives a graphic, of width 0.
  EXPECT_EQ(grid.ReadAbsoluteCell(2, 2)->GetGraphic()->GetWidth(), 0);
}

TEST(TabrixIniRoundTrip, JpegPictureKeepsItsBytes) {
  TBitmap bitmap;
  bitmap.SetSize(8, 8);
  bitmap.GetCanvas()->GetBrush()->SetColor(clRed);
  bitmap.GetCanvas()->FillRect(TRect{0, 0, 8, 8});
  TJPEGImage jpeg;
  jpeg.Assign(&bitmap);
  TTabrix source(nullptr);
  source.GetAbsoluteCells(1, 1)->GetPicture()->SetGraphic(&jpeg);
  const AnsiString text = SettingsText(source);
  // The [Graphic] entry for the JPEG must begin with the prefix "1 1=J0FFD8".
  EXPECT_EQ(Section(text, "Graphic").rfind("1 1=J0FFD8", 0), 0u);
  TTabrix target(nullptr);
  TStringList lines;
  lines.SetText(text);
  ASSERT_TRUE(target.LoadFromIniStrings(&lines));
  auto* loaded = dynamic_cast<TJPEGImage*>(target.ReadAbsoluteCell(1, 1)->GetGraphic());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetWidth(), 8);
  // Saving the reloaded grid gives the same text, so the JPEG's bytes come through unchanged.
  EXPECT_EQ(SettingsText(target), text);
}

// Sizes far beyond any screen, as a damaged or hostile text may carry them: the grid stays
// usable and scrolls over its rows.
TEST(TabrixIniLoad, HugeRowHeightsKeepTheGridUsable) {
  // The first text gives row 1 a huge height and the second gives row 0 a huge negative one. Rows
  // are added only after the load.
  for (const char* text : {"[RowHeights]\r\n1=2147483640\r\n", "[RowHeights]\r\n0=-2147483640\r\n"}) {
    TTabrix grid(nullptr);
    grid.SetBounds(0, 0, 300, 200);
    TStringList lines;
    lines.SetText(text);
    ASSERT_TRUE(grid.LoadFromIniStrings(&lines)) << text;
    grid.SetRowCount(40);
    // The grid must still show at least one row, and scrolling to row 30 must bring it into view
    // with a real rectangle.
    EXPECT_GE(grid.GetVisibleRowCount(), 1) << text;
    grid.SetRow(30);
    EXPECT_LE(grid.GetTopRow(), 30) << text;
    EXPECT_FALSE(IsRectEmpty(grid.CellRect(1, 30))) << text;
  }
}

TEST(TabrixIniLoad, APictureClaimingMorePixelsThanItCarriesEndsTheLoad) {
  // 95 bytes of a bitmap file whose header claims 5 x 5832708 pixels.
  AnsiString bytes(95, '\0');
  // The 95 at offset 2 matches the length of the byte string. The sizes at offsets 18 and 22 are
  // the 5 and 5832708 that the message quotes.
  const std::pair<size_t, uint32_t> fields[] = {{2, 95}, {10, 54}, {14, 40}, {18, 5}, {22, 5832708}, {26, 1}, {28, 24}};
  bytes[0] = 'B';
  bytes[1] = 'M';
  // Little-endian, in order: a later field overwrites the zero high bytes of the one before.
  for (const auto& [at, value] : fields) {
    // Each value is written low byte first into four bytes starting at its offset.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  }
  AnsiString line = "1 1=B000000000";
  // Each byte adds two hex digits, high half first; for example 'B', which is 0x42, adds "42".
  for (unsigned char b : bytes) line += "0123456789ABCDEF"[b >> 4], line += "0123456789ABCDEF"[b & 15];
  TTabrix grid(nullptr);
  try {
    Load(grid, {"[Grid]", "About=v3.4.3", "[Graphic]", line.c_str()});
    ADD_FAILURE() << "the picture was loaded";
  } catch (const Exception& e) {
    // The exception names the claimed size and the real byte count, and the cell is left without a
    // graphic.
    EXPECT_EQ(e.Message, "Bitmap image of 5 x 5832708 pixels is too large for its 95 bytes");
  }
  EXPECT_EQ(grid.ReadAbsoluteCell(1, 1)->GetGraphic(), nullptr);
  EXPECT_FALSE(grid.GetLoadingSettings());
}
