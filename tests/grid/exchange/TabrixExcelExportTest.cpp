// What an exported workbook holds, read straight from the file's parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <pugixml.hpp>

#include "ScratchFolder.h"
#include "StrictXml.h"
#include "ZipPart.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixValues.h"
#include "grid/model/ValueConversion.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/office/ExcelApplication.h"
#include "platform/system/Currency.h"
#include "platform/system/DateTime.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/ScopeGuards.h"
#include "platform/system/TextEncoding.h"

namespace {
// The first sheet of an exported workbook with its styles.
class TExportedSheet {
 public:
  // Both parts are read from the zip. A failed parse counts as a test failure, but the object is
  // still built, so later lookups just meet empty pugixml nodes.
  explicit TExportedSheet(const std::string& File) {
    EXPECT_TRUE(FSheet.load_string(ZipPart(File, "xl/worksheets/sheet1.xml").c_str()));
    EXPECT_TRUE(FStyles.load_string(ZipPart(File, "xl/styles.xml").c_str()));
  }

  // Rows are found by their r attribute, the 1-based number written in the file, not by position,
  // so rows the exporter leaves out do not shift the lookup.
  pugi::xml_node Row(int Number) const {
    return FSheet.child("worksheet")
        .child("sheetData")
        .find_child_by_attribute("row", "r", std::to_string(Number).c_str());
  }
  // Every row is searched for a cell whose r equals Reference, such as "B3". A null node comes
  // back when none matches, and pugixml lets callers query it anyway.
  pugi::xml_node Cell(const std::string& Reference) const {
    for (pugi::xml_node r : FSheet.child("worksheet").child("sheetData").children("row"))
      if (pugi::xml_node c = r.find_child_by_attribute("c", "r", Reference.c_str())) return c;
    return pugi::xml_node();
  }
  // The column entry that covers a column (from 1).
  pugi::xml_node Column(int Number) const {
    // One entry covers the range min..max, so it can answer for several columns: an entry with min
    // 2 and max 4 answers Column(3).
    for (pugi::xml_node c : FSheet.child("worksheet").child("cols").children("col"))
      if (c.attribute("min").as_int() <= Number && Number <= c.attribute("max").as_int()) return c;
    return pugi::xml_node();
  }
  // The fill colour of a cell as RRGGBB, empty without a solid fill.
  std::string Fill(const std::string& Reference) const {
    // The cell's s index leads to its cellXfs entry, and that entry's fillId leads into the fills
    // list. An 8-character ARGB value drops its alpha pair, so "FFFF0000" gives "FF0000".
    pugi::xml_node format = StyleOf(Reference);
    if (!format) return "";
    pugi::xml_node fill = Nth(FStyles.child("styleSheet").child("fills"), "fill", format.attribute("fillId").as_int());
    pugi::xml_node pattern = fill.child("patternFill");
    if (std::string(pattern.attribute("patternType").value()) != "solid") return "";
    std::string argb = pattern.child("fgColor").attribute("rgb").value();
    return argb.size() == 8 ? argb.substr(2) : argb;
  }
  // The number format code of a cell.
  std::string NumberFormat(const std::string& Reference) const {
    pugi::xml_node format = StyleOf(Reference);
    // A cell without a style gives an empty id. An id not listed under numFmts also ends in an
    // empty string, because every step on a null node yields null.
    const char* id = format.attribute("numFmtId").value();
    return FStyles.child("styleSheet")
        .child("numFmts")
        .find_child_by_attribute("numFmt", "numFmtId", id)
        .attribute("formatCode")
        .value();
  }

 private:
  // Counts Index down over the children named Name. A negative or too large index never reaches 0
  // and gives a null node.
  static pugi::xml_node Nth(pugi::xml_node Parent, const char* Name, int Index) {
    for (pugi::xml_node n : Parent.children(Name))
      if (Index-- == 0) return n;
    return pugi::xml_node();
  }
  pugi::xml_node StyleOf(const std::string& Reference) const {
    pugi::xml_node c = Cell(Reference);
    if (!c) return pugi::xml_node();
    // A missing s attribute reads as 0, so an unstyled cell resolves to the first xf.
    return Nth(FStyles.child("styleSheet").child("cellXfs"), "xf", c.attribute("s").as_int());
  }

  pugi::xml_document FSheet, FStyles;
};

// A grid of plain cells without fixed rows or columns.
void PlainGrid(TTabrix& Grid, int Cols, int Rows) {
  Grid.SetColCount(Cols);
  Grid.SetRowCount(Rows);
  // With no fixed lines left after sizing, grid column c and row r are the sheet cell at column c
  // + 1 and row r + 1, so (1,0) is B1.
  Grid.SetFixedCols(0);
  Grid.SetFixedRows(0);
}
// Where the file's first picture is anchored: its cell (numbered from 0) and its offsets in it.
struct TPictureAnchor {
  int Col = -1, Row = -1, ColOffset = -1, RowOffset = -1;
};

// Reads the from-marker of the first anchor in the first drawing part. A missing part or marker
// leaves every field at -1, which no real anchor has.
TPictureAnchor PictureAnchor(const std::string& File) {
  pugi::xml_document drawing;
  if (!drawing.load_string(ZipPart(File, "xl/drawings/drawing1.xml").c_str())) return {};
  const pugi::xml_node from = drawing.first_child().first_child().child("xdr:from");
  if (!from) return {};
  return {from.child("xdr:col").text().as_int(), from.child("xdr:row").text().as_int(),
          from.child("xdr:colOff").text().as_int(), from.child("xdr:rowOff").text().as_int()};
}

}  // namespace

TEST(TabrixExcelExport, RowHeightsAndColumnFillsGoByTheRowsTheyBelongTo) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 2, 4);
  grid.GetCols(1)->SetColor(0x0000FF);
  grid.SetRowHeights(2, 60);  // the third row of the sheet
  ASSERT_TRUE(grid.HideRow(1));
  // After the hide, shown row 1 is the former row 2, which is why it reads 60. The export must
  // therefore go by absolute rows: sheet row 2 is hidden and keeps its own height, and sheet row 3
  // gets 60 pixels × 0.75 = 45 points.
  ASSERT_EQ(grid.GetRowHeights(1), 60);
  const std::string file = folder.File("hidden-row.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet sheet(file);
  EXPECT_TRUE(sheet.Row(2).attribute("hidden").as_bool());
  EXPECT_DOUBLE_EQ(sheet.Row(3).attribute("ht").as_double(), 45);  // 60 pixels
  EXPECT_NE(sheet.Row(2).attribute("ht").as_double(), 45);
  // Column B's colour fills all four of its cells, the hidden row's cell included. TColor is
  // blue-green-red, so 0x0000FF shows as FF0000.
  for (const char* cell : {"B1", "B2", "B3", "B4"}) EXPECT_EQ(sheet.Fill(cell), "FF0000") << cell;
  // Column A has no colour, so its cells have no solid fill.
  EXPECT_EQ(sheet.Fill("A4"), "");
}

TEST(TabrixExcelExport, CellsOfTheFixedRowsTakeTheLookTheirColumnGivesThoseRows) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 2, 3);
  grid.SetFixedRows(1);
  grid.GetCols(1)->SetColor(0x0000FF);
  grid.GetCols(1)->SetFixedRowsColor(0x00FF00);
  grid.GetCols(1)->SetFormat(u"0.000");
  grid.GetCols(1)->SetFixedRowsFormat(u"0.0");
  grid.GetCells(1, 2)->SetColor(0xFF0000);
  for (int row = 0; row < 3; ++row) grid.GetCells(1, row)->SetValue(Variant(1.5));
  const std::string file = folder.File("fixed-row-look.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet sheet(file);
  // B1 is in the fixed row and takes the fixed-rows colour and format. B2 takes the column's own
  // colour and format. B3's own colour 0xFF0000 wins over the column's and shows as 0000FF, while
  // its format still comes from the column.
  EXPECT_EQ(sheet.Fill("B1"), "00FF00");
  EXPECT_EQ(sheet.Fill("B2"), "FF0000");
  EXPECT_EQ(sheet.Fill("B3"), "0000FF");
  EXPECT_EQ(sheet.NumberFormat("B1"), "0.0");
  for (const char* cell : {"B2", "B3"}) EXPECT_EQ(sheet.NumberFormat(cell), "0.000") << cell;
}

TEST(TabrixExcelExport, CellsGoInTheColourTheDrawingHookGivesThem) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 3, 3);
  ASSERT_TRUE(grid.HideRow(0));
  // The hook is asked with the numbers of the shown lines: the sheet's row 3 is the grid's row 1.
  grid.OnGetDrawState = [](TObject*, int ACol, int ARow, TGridDrawState&, TColor& AColor) {
    if (ACol == 2 && ARow == 1) AColor = 0x00FF00;
  };
  const std::string file = folder.File("hooked.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet sheet(file);
  EXPECT_EQ(sheet.Fill("C3"), "00FF00");
  // C2 would be coloured if the hook were given absolute rows, since absolute row 1 is sheet row
  // 2. B3 and A1 check that only the asked cell changes.
  for (const char* cell : {"C2", "B3", "A1"}) EXPECT_EQ(sheet.Fill(cell), "") << cell;
}

TEST(TabrixExcelExport, SizesBeyondTheSheetsLimitsAreClamped) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  // Automatic row height changes are switched off, so the heights set below reach the export as
  // set.
  grid.SetOptions(grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  PlainGrid(grid, 3, 3);
  grid.SetRowHeights(1, 600);  // 450 points
  grid.SetColWidths(1, 2000);  // about 263 characters
  grid.GetCells(2, 2)->SetValue(Variant(WideString(u"the rest")));
  const std::string file = folder.File("huge.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet sheet(file);
  // 600 pixels make 450 points, which is clamped to 409. The 2000-pixel width is clamped close to
  // 255 characters. C3 checks that cells after the clamped lines are still written as shared
  // strings.
  EXPECT_DOUBLE_EQ(sheet.Row(2).attribute("ht").as_double(), 409);
  // The file adds a little padding to each width.
  EXPECT_NEAR(sheet.Column(2).attribute("width").as_double(), 255, 1);
  EXPECT_EQ(std::string(sheet.Cell("C3").attribute("t").value()), "s");
}

TEST(TabrixExcelExport, TextsLongerThanACellHoldsAreCutAndTheRestExported) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetOptions(grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  PlainGrid(grid, 3, 1);
  // 32,767 characters fit in a cell; the cut does not split the pair of units of a character.
  grid.GetCells(0, 0)->SetValue(Variant(WideString(32766, u'x') + u"\U0001F600" + WideString(8000, u'y')));
  grid.GetCells(1, 0)->SetValue(Variant(WideString(u"the rest")));
  // The formula's result is 40,000 z's and must be cut to 32,767. B1 checks that the cell after a
  // cut one is still exported.
  grid.GetCells(2, 0)->SetFormula(u"REPT(\"z\",40000)");
  const std::string file = folder.File("long-text.xlsx");
  // The export succeeds and says which cells it cut.
  std::vector<AnsiString> messages;
  // TScopedValue installs the hook for this scope and restores the previous one when the scope
  // ends. The hook records each text and answers IDOK.
  const TScopedValue<TMessageBoxHook> hook(MessageBoxHook, [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    messages.push_back(Text);
    return IDOK;
  });
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  // A single message names both cut cells, A1 and C1, and the 32,767 limit.
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("A1, C1"), AnsiString::npos) << messages[0];
  EXPECT_NE(messages[0].find("32,767"), AnsiString::npos) << messages[0];
  EXPECT_EQ(std::string(TExportedSheet(file).Cell("C1").child_value("v")), std::string(32767, 'z'));
  pugi::xml_document strings;
  ASSERT_TRUE(strings.load_string(ZipPart(file, "xl/sharedStrings.xml").c_str()));
  std::vector<std::string> texts;
  for (pugi::xml_node item : strings.child("sst").children("si")) texts.push_back(item.child_value("t"));
  // The shared strings hold A1's cut text and B1's text only, because C1's formula result is
  // stored in its own v element.
  EXPECT_EQ(texts, (std::vector<std::string>{std::string(32766, 'x'), "the rest"}));
}

// With a drawing hook and without one (when the export walks the grid row by row).
class TabrixExcelExportOrder : public testing::TestWithParam<bool> {};

TEST_P(TabrixExcelExportOrder, MergesPicturesCutTextsAndTheDrawingHookGoColumnByColumn) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  // With the parameter true, the hook records the column and row of each cell it is asked about.
  std::vector<std::pair<int, int>> asked;
  if (GetParam())
    grid.OnGetDrawState = [&asked](TObject*, int ACol, int ARow, TGridDrawState&, TColor&) {
      asked.emplace_back(ACol, ARow);
    };
  grid.SetOptions(grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  PlainGrid(grid, 8, 10);
  // Each pair lies so that the first by column is the second by row.
  grid.DoMergeAbsolute(5, 2, 3, 6);  // F3:G4
  grid.DoMergeAbsolute(2, 8, 9, 3);  // C9:D10
  TBitmap wide, tall;
  wide.SetSize(20, 10);
  tall.SetSize(12, 30);
  grid.GetCells(6, 1)->GetPicture()->SetGraphic(&wide);             // G2
  grid.GetCells(1, 9)->GetPicture()->SetGraphic(&tall);             // B10
  grid.GetCells(1, 0)->SetValue(Variant(WideString(33000, u'b')));  // B1
  grid.GetCells(0, 1)->SetValue(Variant(WideString(33000, u'a')));  // A2
  std::vector<AnsiString> messages;
  const TScopedValue<TMessageBoxHook> hook(MessageBoxHook, [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    messages.push_back(Text);
    return IDOK;
  });
  const std::string file = folder.File("order.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("cells A2, B1 are"), AnsiString::npos) << messages[0];
  pugi::xml_document sheet, drawing;
  ASSERT_TRUE(sheet.load_string(ZipPart(file, "xl/worksheets/sheet1.xml").c_str()));
  std::vector<std::string> merges;
  for (pugi::xml_node merge : sheet.child("worksheet").child("mergeCells").children("mergeCell"))
    merges.emplace_back(merge.attribute("ref").value());
  EXPECT_EQ(merges, (std::vector<std::string>{"C9:D10", "F3:G4"}));
  ASSERT_TRUE(drawing.load_string(ZipPart(file, "xl/drawings/drawing1.xml").c_str()));
  std::vector<std::pair<int, int>> anchors;
  for (pugi::xml_node anchor : drawing.first_child().children()) {
    const pugi::xml_node from = anchor.child("xdr:from");
    anchors.emplace_back(from.child("xdr:col").text().as_int(), from.child("xdr:row").text().as_int());
  }
  EXPECT_EQ(anchors, (std::vector<std::pair<int, int>>{{1, 9}, {6, 1}}));
  if (GetParam()) {
    // Every cell but those a merged block covers, the blocks among them in their places.
    EXPECT_EQ(asked.size(), 80U - 6U);
    // The pairs are (column, row), so sorted order means column by column, each column from top to
    // bottom. (5,2) shows that a block's own top-left cell is asked.
    EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
    EXPECT_NE(std::find(asked.begin(), asked.end(), std::pair(5, 2)), asked.end());
  }
}

INSTANTIATE_TEST_SUITE_P(HookedOrNot, TabrixExcelExportOrder, testing::Bool());

TEST(TabrixExcelExport, PicturesSkipHiddenColumnsAndRowsAsTheCellsDo) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 4, 4);
  TBitmap bitmap;
  bitmap.SetSize(20, 10);
  // The hidden lines are still written to the sheet, only marked hidden, so the picture must stay
  // anchored on C3 (2,2 from 0) with zero offsets.
  grid.GetCells(2, 2)->GetPicture()->SetGraphic(&bitmap);  // C3
  ASSERT_TRUE(grid.HideColumn(1));
  ASSERT_TRUE(grid.HideRow(1));
  const std::string file = folder.File("picture.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  const TPictureAnchor anchor = PictureAnchor(file);
  EXPECT_EQ(anchor.Col, 2);
  EXPECT_EQ(anchor.Row, 2);
  EXPECT_EQ(anchor.ColOffset, 0);
  EXPECT_EQ(anchor.RowOffset, 0);
}

namespace {

// Exports the grid, whose one picture stands in the absolute cell (Col, Row), and expects the
// file's anchor and the imported grid to put it in that cell; returns the imported grid.
std::unique_ptr<TTabrix> ExpectPictureKeepsItsCell(TTabrix& Grid, const std::string& File, int Col, int Row) {
  // Checks the anchor in the written file, then imports the file into a fresh grid. Only the
  // expected cell of the 4 by 4 area may hold a graphic there. The imported grid is returned for
  // further checks.
  EXPECT_TRUE(Grid.ExportToExcelFile(File, 0));
  const TPictureAnchor anchor = PictureAnchor(File);
  EXPECT_EQ(anchor.Col, Col);
  EXPECT_EQ(anchor.Row, Row);
  auto again = std::make_unique<TTabrix>(nullptr);
  EXPECT_TRUE(again->ImportFromExcelFile(File, Variant::Null(), false));
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      TTabrixCell* cell = again->ReadAbsoluteCell(col, row);
      // A missing cell counts as having no graphic.
      EXPECT_EQ(cell && cell->GetGraphic(), col == Col && row == Row) << col << " " << row;
    }
  return again;
}

}  // namespace

TEST(TabrixExcelExport, APictureAfterANarrowColumnKeepsItsCell) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 4, 4);
  // The first column is narrowed to 46 pixels, and the left-aligned picture in B2 must still
  // anchor at column 1.
  grid.SetColWidths(0, 46);
  TBitmap bitmap;
  bitmap.SetSize(20, 10);
  grid.GetCells(1, 1)->GetPicture()->SetGraphic(&bitmap);  // B2, at the left edge of its cell
  grid.GetCells(1, 1)->SetGraphicAlignment(taLeftJustify);
  ExpectPictureKeepsItsCell(grid, folder.File("picture.xlsx"), 1, 1);
}

// Which of column B and row 3 a case hides. The three instances cover each alone and both
// together.
struct TPictureInHiddenLines {
  bool HideColumn, HideRow;
};

class TPicturesInHiddenLines : public testing::TestWithParam<TPictureInHiddenLines> {};

// The file anchors a picture of a hidden column or row at its own cell, which takes no room there,
// and the picture comes back into that cell.
TEST_P(TPicturesInHiddenLines, KeepTheirCellBothWays) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 4, 4);
  TBitmap bitmap;
  bitmap.SetSize(20, 10);
  grid.GetCells(1, 2)->GetPicture()->SetGraphic(&bitmap);  // B3
  if (GetParam().HideColumn) ASSERT_TRUE(grid.HideColumn(1));
  if (GetParam().HideRow) ASSERT_TRUE(grid.HideRow(2));
  const std::unique_ptr<TTabrix> again = ExpectPictureKeepsItsCell(grid, folder.File("picture.xlsx"), 1, 2);
  // The import must also bring back the hidden lines, exactly those that were hidden.
  EXPECT_EQ(again->GetHiddenColCount(), GetParam().HideColumn ? 1 : 0);
  EXPECT_EQ(again->GetHiddenRowCount(), GetParam().HideRow ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(TabrixExcelExport, TPicturesInHiddenLines,
                         testing::Values(TPictureInHiddenLines{true, false}, TPictureInHiddenLines{false, true},
                                         TPictureInHiddenLines{true, true}));

TEST(TabrixExcelExport, ARowOfTheFilesOwnDefaultHeightKeepsIt) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetOptions(grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  PlainGrid(grid, 2, 3);
  // The default must differ from 20, or the 20 read back below could come from the default rather
  // than the file.
  ASSERT_NE(grid.GetDefaultRowHeight(), 20);
  grid.SetRowHeights(1, 20);  // 15 points
  const std::string file = folder.File("rows.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet sheet(file);
  EXPECT_DOUBLE_EQ(sheet.Row(2).attribute("ht").as_double(), 15);
  // 20 pixels are 15 points. The row must carry customHeight, so the import restores 20 rather
  // than the grid's default, while row 0 keeps the grid's own height.
  EXPECT_TRUE(sheet.Row(2).attribute("customHeight").as_bool());
  TTabrix again(nullptr);
  again.SetOptions(again.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  ASSERT_TRUE(again.ImportFromExcelFile(file, Variant::Null(), false));
  EXPECT_EQ(again.GetRowHeights(1), 20);
  EXPECT_EQ(again.GetRowHeights(0), grid.GetRowHeights(0));
}

TEST(TabrixExcelExport, NumbersKeepEveryDigitAndAmountsTheirCurrency) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  // 17 digits; powers of two whose shortest text has 16 and 14 digits, where 16 rounded digits
  // still read back as the next double down; 16 digits and fewer, which need nothing more; whole
  // numbers of 15, 16 and 17 digits, and a whole power of two of 16.
  const double digits[] = {-504534.19691145146,
                           0.1 + 0.2,
                           1e-300,
                           std::ldexp(1.0, -24),
                           std::ldexp(1.0, 149),
                           0.1234567890123456,
                           1.5,
                           0.0,
                           -999999999999999.0,
                           1234567890123456.0,
                           -12345678901234567.0,
                           std::ldexp(1.0, 53)};
  const int count = static_cast<int>(std::size(digits));
  // The parts the numbers do not change (the texts, the formats) come through the repacking whole.
  PlainGrid(grid, count + 2, 1);
  for (int col = 0; col < count; ++col) grid.GetCells(col, 0)->SetValue(Variant(digits[col]));
  // 25 as a Currency must be written with a dollar number format and come back as varCurrency
  // showing the same text.
  grid.GetCells(count, 0)->SetValue(Variant(Currency::FromDouble(25)));
  grid.GetCells(count + 1, 0)->SetValue(Variant(WideString(u"Bib 17")));
  const std::string file = folder.File("numbers.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet sheet(file);
  for (int col = 0; col < count; ++col) {
    // Column letters made from 'A' + col are valid here only because count + 2 is 14, below 26.
    const std::string reference = std::string(1, static_cast<char>('A' + col)) + "1";
    // strtod of the written text must give the very same double, so the writer needs as many
    // digits as each value takes to read back exactly.
    EXPECT_EQ(std::strtod(sheet.Cell(reference).child_value("v"), nullptr), digits[col]) << reference;
  }
  const std::string fee = std::string(1, static_cast<char>('A' + count)) + "1";
  EXPECT_EQ(sheet.NumberFormat(fee), "\"$\"#,##0.00");
  TTabrix again(nullptr);
  ASSERT_TRUE(again.ImportFromExcelFile(file, Variant::Null(), false));
  for (int col = 0; col < count; ++col) EXPECT_EQ(again.ReadCell(col, 0)->GetValue().AsDouble(), digits[col]) << col;
  const Variant amount = again.ReadCell(count, 0)->GetValue();
  EXPECT_EQ(amount.Type(), varCurrency);
  EXPECT_EQ(amount.AsDouble(), 25);
  EXPECT_EQ(again.ReadCell(count, 0)->GetPlainText(), grid.ReadCell(count, 0)->GetPlainText());
  EXPECT_EQ(again.ReadCell(count + 1, 0)->GetValue().AsWideString(), u"Bib 17");
}

TEST(TabrixExcelExport, AFormatThatIsNotWrittenIsRefusedAndNothingWritten) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 1, 1);
  grid.GetCells(0, 0)->SetValue(Variant(WideString(u"Bib")));
  // A format code that the export does not write is refused before any file is created; with .xlsx
  // and 51, the export succeeds.
  EXPECT_FALSE(grid.ExportToExcelFile(folder.File("asked.csv"), 6));
  EXPECT_FALSE(std::filesystem::exists(folder.File("asked.csv")));
  EXPECT_TRUE(grid.ExportToExcelFile(folder.File("asked.xlsx"), 51));
  EXPECT_TRUE(std::filesystem::exists(folder.File("asked.xlsx")));
}

TEST(TabrixExcelExport, NumberFormatsKeepTheirInvariantForm) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 1, 1);
  grid.GetCells(0, 0)->SetValue(Variant(1234.5));
  grid.GetCells(0, 0)->SetFormat(u"#,##0.00");
  const char decimal = FormatSettings.DecimalSeparator, thousands = FormatSettings.ThousandSeparator;
  // The separators are swapped for the export alone and restored before any assertion, so a
  // failure cannot leave them changed. The written code must still use the invariant "#,##0.00".
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  const std::string file = folder.File("format.xlsx");
  const bool exported = grid.ExportToExcelFile(file, 0);
  FormatSettings.DecimalSeparator = decimal;
  FormatSettings.ThousandSeparator = thousands;
  ASSERT_TRUE(exported);
  EXPECT_EQ(TExportedSheet(file).NumberFormat("A1"), "#,##0.00");
}

TEST(TabrixExcelExport, CheckBoxesGoAsTheirState) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 3, 1);
  grid.GetCols(0)->SetCheckBox(true);  // every cell of the column, none of its own
  grid.GetCells(1, 0)->SetCheckBox(true);
  grid.GetCells(1, 0)->SetCheckBoxChecked(true);
  grid.GetCells(2, 0)->SetValue(Variant(WideString(u"no box")));
  const std::string file = folder.File("boxes.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet sheet(file);
  // Column A's box comes only from its column, with no cell object, and goes as the Boolean 0.
  // B1's own checked box goes as 1. C1 has no box and goes as a shared string.
  EXPECT_EQ(std::string(sheet.Cell("A1").attribute("t").value()), "b");
  EXPECT_EQ(std::string(sheet.Cell("A1").child_value("v")), "0");
  EXPECT_EQ(std::string(sheet.Cell("B1").attribute("t").value()), "b");
  EXPECT_EQ(std::string(sheet.Cell("B1").child_value("v")), "1");
  EXPECT_EQ(std::string(sheet.Cell("C1").attribute("t").value()), "s");
}

TEST(TabrixExcelExport, FormulasCarryTheValueTheyShow) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 4, 1);
  ASSERT_FALSE(grid.GetSpreadsheetEnabled());
  grid.GetCells(0, 0)->SetValue(Variant(2.0));
  // Outside spreadsheet mode formulas wait, uncomputed.
  grid.GetCells(1, 0)->SetFormula(u"A1*3");
  grid.GetCells(2, 0)->SetFormula(u"\"a\"&A1");
  grid.GetCells(3, 0)->SetFormula(u"A1>1");
  ASSERT_TRUE(VarIsEmpty(grid.GetCells(1, 0)->GetValue()));
  const std::string file = folder.File("formulas.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet sheet(file);
  // Outside spreadsheet mode, B1 holds no value, yet the file must carry its formula with the
  // computed 6. The text result goes as type str, and the comparison goes as TRUE.
  EXPECT_EQ(std::string(sheet.Cell("B1").child_value("f")), "A1*3");
  EXPECT_EQ(std::string(sheet.Cell("B1").child_value("v")), "6");
  EXPECT_EQ(std::string(sheet.Cell("C1").attribute("t").value()), "str");
  EXPECT_EQ(std::string(sheet.Cell("C1").child_value("v")), "a2");
  EXPECT_EQ(std::string(sheet.Cell("D1").child_value("v")), "TRUE");
  // The export leaves the grid as it was.
  EXPECT_TRUE(VarIsEmpty(grid.GetCells(1, 0)->GetValue()));

  // A computed value goes as the grid shows it.
  TTabrix computed(nullptr);
  PlainGrid(computed, 2, 1);
  computed.SetSpreadsheetEnabled(true);
  computed.GetCells(0, 0)->SetValue(Variant(0.0));
  // In spreadsheet mode, 1/0 shows as the division error, and that shown text goes into v.
  computed.GetCells(1, 0)->SetFormula(u"1/A1");
  ASSERT_TRUE(computed.ExportToExcelFile(file, 0));
  EXPECT_EQ(std::string(TExportedSheet(file).Cell("B1").child_value("v")), "#DIV/0!");
}

TEST(TabrixExcelExport, CharactersTheFileCannotHoldAreLeftOutSoItOpens) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 3, 1);
  // U+FFFF, BEL (0x07) and vertical tab (0x0B) cannot appear in XML 1.0. They must be dropped from
  // the values, the comment and the formula so that each part parses as well-formed.
  grid.GetCells(0, 0)->SetValue(Variant(WideString(u"tab\there\uFFFF")));
  grid.GetCells(0, 0)->SetHint(
      "bell\x07"
      "comment");
  grid.GetCells(1, 0)->SetFormula(u"\"a\x07\"&\"b\"");
  grid.GetCells(2, 0)->SetValue(Variant(WideString(u"vertical\x0Btab")));
  const std::string file = folder.File("controls.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  for (const char* part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/comments1.xml"}) {
    const std::string xml = ZipPart(file, part);
    ASSERT_FALSE(xml.empty()) << part;
    QString error;
    EXPECT_TRUE(WellFormed(xml, error)) << part << ": " << error.toStdString();
  }
  TExportedSheet sheet(file);
  // The formula loses the BEL inside its string literal, giving "a"&"b" with the value ab.
  EXPECT_EQ(std::string(sheet.Cell("B1").child_value("f")), "\"a\"&\"b\"");
  EXPECT_EQ(std::string(sheet.Cell("B1").child_value("v")), "ab");
  pugi::xml_document comments;
  ASSERT_TRUE(comments.load_string(ZipPart(file, "xl/comments1.xml").c_str()));
  EXPECT_EQ(std::string(comments.select_node("//t").node().text().get()), "bellcomment");
}

TEST(TabrixExcelExport, TimesGoAsTheirSerialWithTheFormatTheGridShowsThemIn) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 4, 1);
  Variant typed;
  // A1 is typed from "0:21:35" the way the editor types it, which yields varDate.
  TextToVariant(typed, u"0:21:35", varEmpty, true);
  ASSERT_EQ(typed.Type(), varDate);
  grid.GetCells(0, 0)->SetValue(typed);
  grid.GetCells(1, 0)->SetValue(Variant::FromDateTime(EncodeDate(2024, 5, 1) + EncodeTime(18, 0, 0, 0)));
  grid.GetCells(2, 0)->SetValue(Variant::FromDateTime(EncodeTime(0, 25, 31, 0)));
  grid.GetCells(2, 0)->SetFormat(u"nn:ss");
  grid.GetCells(3, 0)->SetValue(Variant::FromDateTime(1 + EncodeTime(3, 3, 4, 0)));
  grid.GetCells(3, 0)->SetFormat(u"[h]:nn:ss");
  const std::string file = folder.File("times.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet exported(file);
  // The serials are the values: a time of day below one day, a date with its time.
  EXPECT_NEAR(std::stod(exported.Cell("A1").child_value("v")), EncodeTime(0, 21, 35, 0), 1e-12);
  // B1's serial must be 45413.75, where the .75 is 18 of 24 hours. D1 is one day plus 3:03:04,
  // which [h] shows as 27:03:04.
  EXPECT_DOUBLE_EQ(std::stod(exported.Cell("B1").child_value("v")), 45413.75);
  EXPECT_NEAR(std::stod(exported.Cell("D1").child_value("v")), 1 + EncodeTime(3, 3, 4, 0), 1e-12);
  // Minutes are "m" to the spreadsheet program.
  EXPECT_EQ(exported.NumberFormat("C1"), "mm:ss");
  EXPECT_EQ(exported.NumberFormat("D1"), "[h]:mm:ss");
  // Read back, every cell shows what the grid shows.
  auto excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
  TExcelWorksheet* sheet = excel->Workbooks().Open(file)->ActiveSheet();
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(sheet->Cells(1, c + 1).GetText(), grid.GetCells(c, 0)->GetPlainText())
        << c << ": " << WideToAnsi(sheet->Cells(1, c + 1).GetNumberFormat().AsWideString());
}

TEST(TabrixExcelExport, ErrorValuesGoAsErrorCells) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 4, 1);
  grid.SetSpreadsheetEnabled(true);
  const uint32_t codes[] = {kErrorNA, kErrorDiv0, kErrorRef};
  for (int c = 0; c < 3; ++c) grid.GetCells(c, 0)->SetValue(Variant::FromError(codes[c]));
  grid.GetCells(3, 0)->SetFormula(u"1/0");
  const std::string file = folder.File("errors.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TExportedSheet exported(file);
  const char* texts[] = {"#N/A", "#DIV/0!", "#REF!"};
  for (int c = 0; c < 3; ++c) {
    const std::string reference = std::string(1, static_cast<char>('A' + c)) + "1";
    // Each error value goes as t="e" with its text and no formula. D1's 1/0 goes as an error cell
    // that keeps its formula.
    EXPECT_EQ(std::string(exported.Cell(reference).attribute("t").value()), "e") << reference;
    EXPECT_EQ(std::string(exported.Cell(reference).child_value("v")), texts[c]) << reference;
    EXPECT_FALSE(exported.Cell(reference).child("f")) << reference;
  }
  EXPECT_EQ(std::string(exported.Cell("D1").attribute("t").value()), "e");
  EXPECT_EQ(std::string(exported.Cell("D1").child_value("f")), "1/0");
  // Read back, they are error values again.
  TTabrix again(nullptr);
  ASSERT_TRUE(again.ImportFromExcelFile(file, Variant::Null(), false));
  for (int c = 0; c < 4; ++c) {
    const Variant value = again.ReadCell(c, 0)->GetValue();
    ASSERT_EQ(value.Type(), varError) << c;
    // On import all four cells are varError, and D1's code is the division error its formula
    // produced.
    EXPECT_EQ(value.ErrorCode(), c < 3 ? codes[c] : kErrorDiv0) << c;
  }
}

TEST(TabrixExcelExport, TextsThatLookLikeTheFilesEscapesComeBackAsThemselves) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  PlainGrid(grid, 1, 4);
  // The texts already look like the file's _xHHHH_ escapes, or hold a bare CR, or have too few
  // digits or no closing underscore. Each must come back unchanged, and so must the comment
  // holding such a form.
  const std::vector<WideString> texts = {u"_x0041_", u"a_x005F_b _xD83C_ _x00e9_", u"line\rbreak _x000D_",
                                         u"_x41_ _x0041"};
  for (int row = 0; row < static_cast<int>(texts.size()); ++row) grid.GetCells(0, row)->SetValue(Variant(texts[row]));
  grid.GetCells(0, 0)->SetHint("comment _x0042_");
  const std::string file = folder.File("escapes.xlsx");
  ASSERT_TRUE(grid.ExportToExcelFile(file, 0));
  TTabrix again(nullptr);
  ASSERT_TRUE(again.ImportFromExcelFile(file, Variant::Null(), false));
  for (int row = 0; row < static_cast<int>(texts.size()); ++row)
    EXPECT_EQ(WideToAnsi(again.ReadCell(0, row)->GetValue().AsWideString()), WideToAnsi(texts[row])) << row;
  EXPECT_EQ(again.ReadCell(0, 0)->GetHint(), "comment _x0042_");
}
