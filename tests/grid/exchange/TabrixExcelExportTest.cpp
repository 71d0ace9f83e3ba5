// What an exported workbook holds, read straight from the file's parts.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "ScratchFolder.h"
#include "StrictXml.h"
#include "ZipPart.h"
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixColumn.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/system/FormatSettings.h"

namespace {
// The first sheet of an exported workbook with its styles.
class TExportedSheet {
 public:
  explicit TExportedSheet(const std::string& File) {
    EXPECT_TRUE(FSheet.load_string(ZipPart(File, "xl/worksheets/sheet1.xml").c_str()));
    EXPECT_TRUE(FStyles.load_string(ZipPart(File, "xl/styles.xml").c_str()));
  }

  pugi::xml_node Row(int Number) const {
    return FSheet.child("worksheet")
        .child("sheetData")
        .find_child_by_attribute("row", "r", std::to_string(Number).c_str());
  }
  pugi::xml_node Cell(const std::string& Reference) const {
    for (pugi::xml_node R : FSheet.child("worksheet").child("sheetData").children("row"))
      if (pugi::xml_node C = R.find_child_by_attribute("c", "r", Reference.c_str())) return C;
    return pugi::xml_node();
  }
  // The column entry that covers a column (from 1).
  pugi::xml_node Column(int Number) const {
    for (pugi::xml_node C : FSheet.child("worksheet").child("cols").children("col"))
      if (C.attribute("min").as_int() <= Number && Number <= C.attribute("max").as_int()) return C;
    return pugi::xml_node();
  }
  // The fill colour of a cell as RRGGBB, empty without a solid fill.
  std::string Fill(const std::string& Reference) const {
    pugi::xml_node Format = StyleOf(Reference);
    if (!Format) return "";
    pugi::xml_node Fill = Nth(FStyles.child("styleSheet").child("fills"), "fill", Format.attribute("fillId").as_int());
    pugi::xml_node Pattern = Fill.child("patternFill");
    if (std::string(Pattern.attribute("patternType").value()) != "solid") return "";
    std::string Argb = Pattern.child("fgColor").attribute("rgb").value();
    return Argb.size() == 8 ? Argb.substr(2) : Argb;
  }
  // The number format code of a cell.
  std::string NumberFormat(const std::string& Reference) const {
    pugi::xml_node Format = StyleOf(Reference);
    const char* Id = Format.attribute("numFmtId").value();
    return FStyles.child("styleSheet")
        .child("numFmts")
        .find_child_by_attribute("numFmt", "numFmtId", Id)
        .attribute("formatCode")
        .value();
  }

 private:
  static pugi::xml_node Nth(pugi::xml_node Parent, const char* Name, int Index) {
    for (pugi::xml_node N : Parent.children(Name))
      if (Index-- == 0) return N;
    return pugi::xml_node();
  }
  pugi::xml_node StyleOf(const std::string& Reference) const {
    pugi::xml_node C = Cell(Reference);
    if (!C) return pugi::xml_node();
    return Nth(FStyles.child("styleSheet").child("cellXfs"), "xf", C.attribute("s").as_int());
  }

  pugi::xml_document FSheet, FStyles;
};

// A grid of plain cells without fixed rows or columns.
void PlainGrid(TTabrix& Grid, int Cols, int Rows) {
  Grid.SetColCount(Cols);
  Grid.SetRowCount(Rows);
  Grid.SetFixedCols(0);
  Grid.SetFixedRows(0);
}
}  // namespace

TEST(TabrixExcelExport, RowHeightsAndColumnFillsGoByTheRowsTheyBelongTo) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  PlainGrid(Grid, 2, 4);
  Grid.GetCols(1)->SetColor(0x0000FF);
  Grid.SetRowHeights(2, 60);  // the third row of the sheet
  ASSERT_TRUE(Grid.HideRow(1));
  ASSERT_EQ(Grid.GetRowHeights(1), 60);
  const std::string File = Folder.File("hidden-row.xlsx");
  ASSERT_TRUE(Grid.ExportToExcelFile(File, 0));
  TExportedSheet Sheet(File);
  EXPECT_TRUE(Sheet.Row(2).attribute("hidden").as_bool());
  EXPECT_DOUBLE_EQ(Sheet.Row(3).attribute("ht").as_double(), 45);  // 60 pixels
  EXPECT_NE(Sheet.Row(2).attribute("ht").as_double(), 45);
  for (const char* Cell : {"B1", "B2", "B3", "B4"}) EXPECT_EQ(Sheet.Fill(Cell), "FF0000") << Cell;
  EXPECT_EQ(Sheet.Fill("A4"), "");
}

TEST(TabrixExcelExport, SizesBeyondTheSheetsLimitsAreClamped) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetOptions(Grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  PlainGrid(Grid, 3, 3);
  Grid.SetRowHeights(1, 600);  // 450 points
  Grid.SetColWidths(1, 2000);  // about 263 characters
  Grid.GetCells(2, 2)->SetValue(Variant(WideString(u"the rest")));
  const std::string File = Folder.File("huge.xlsx");
  ASSERT_TRUE(Grid.ExportToExcelFile(File, 0));
  TExportedSheet Sheet(File);
  EXPECT_DOUBLE_EQ(Sheet.Row(2).attribute("ht").as_double(), 409);
  // The file adds a little padding to each width.
  EXPECT_NEAR(Sheet.Column(2).attribute("width").as_double(), 255, 1);
  EXPECT_EQ(std::string(Sheet.Cell("C3").attribute("t").value()), "s");
}

TEST(TabrixExcelExport, TextsLongerThanACellHoldsAreCutAndTheRestExported) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetOptions(Grid.GetOptions() - TTabrixOptions{tbxoAutoIncreaseRowHeights, tbxoAutoDecreaseRowHeights});
  PlainGrid(Grid, 3, 1);
  // 32,767 characters fit in a cell; the cut does not split the pair of units of a character.
  Grid.GetCells(0, 0)->SetValue(Variant(WideString(32766, u'x') + u"\U0001F600" + WideString(8000, u'y')));
  Grid.GetCells(1, 0)->SetValue(Variant(WideString(u"the rest")));
  Grid.GetCells(2, 0)->SetFormula(u"REPT(\"z\",40000)");
  const std::string File = Folder.File("long-text.xlsx");
  ASSERT_TRUE(Grid.ExportToExcelFile(File, 0));
  EXPECT_EQ(std::string(TExportedSheet(File).Cell("C1").child_value("v")), std::string(32767, 'z'));
  pugi::xml_document Strings;
  ASSERT_TRUE(Strings.load_string(ZipPart(File, "xl/sharedStrings.xml").c_str()));
  std::vector<std::string> Texts;
  for (pugi::xml_node Item : Strings.child("sst").children("si")) Texts.push_back(Item.child_value("t"));
  EXPECT_EQ(Texts, (std::vector<std::string>{std::string(32766, 'x'), "the rest"}));
}

TEST(TabrixExcelExport, PicturesSkipHiddenColumnsAndRowsAsTheCellsDo) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  PlainGrid(Grid, 4, 4);
  TBitmap Bitmap;
  Bitmap.SetSize(20, 10);
  Grid.GetCells(2, 2)->GetPicture()->SetGraphic(&Bitmap);  // C3
  ASSERT_TRUE(Grid.HideColumn(1));
  ASSERT_TRUE(Grid.HideRow(1));
  const std::string File = Folder.File("picture.xlsx");
  ASSERT_TRUE(Grid.ExportToExcelFile(File, 0));
  pugi::xml_document Drawing;
  ASSERT_TRUE(Drawing.load_string(ZipPart(File, "xl/drawings/drawing1.xml").c_str()));
  pugi::xml_node From = Drawing.first_child().first_child().child("xdr:from");
  ASSERT_TRUE(From);
  EXPECT_EQ(From.child("xdr:col").text().as_int(), 2);
  EXPECT_EQ(From.child("xdr:row").text().as_int(), 2);
  EXPECT_EQ(From.child("xdr:colOff").text().as_int(), 0);
  EXPECT_EQ(From.child("xdr:rowOff").text().as_int(), 0);
}

TEST(TabrixExcelExport, NumberFormatsKeepTheirInvariantForm) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  PlainGrid(Grid, 1, 1);
  Grid.GetCells(0, 0)->SetValue(Variant(1234.5));
  Grid.GetCells(0, 0)->SetFormat(u"#,##0.00");
  const char Decimal = FormatSettings.DecimalSeparator, Thousands = FormatSettings.ThousandSeparator;
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  const std::string File = Folder.File("format.xlsx");
  const bool Exported = Grid.ExportToExcelFile(File, 0);
  FormatSettings.DecimalSeparator = Decimal;
  FormatSettings.ThousandSeparator = Thousands;
  ASSERT_TRUE(Exported);
  EXPECT_EQ(TExportedSheet(File).NumberFormat("A1"), "#,##0.00");
}

TEST(TabrixExcelExport, CheckBoxesGoAsTheirState) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  PlainGrid(Grid, 3, 1);
  Grid.GetCols(0)->SetCheckBox(true);  // every cell of the column, none of its own
  Grid.GetCells(1, 0)->SetCheckBox(true);
  Grid.GetCells(1, 0)->SetCheckBoxChecked(true);
  Grid.GetCells(2, 0)->SetValue(Variant(WideString(u"no box")));
  const std::string File = Folder.File("boxes.xlsx");
  ASSERT_TRUE(Grid.ExportToExcelFile(File, 0));
  TExportedSheet Sheet(File);
  EXPECT_EQ(std::string(Sheet.Cell("A1").attribute("t").value()), "b");
  EXPECT_EQ(std::string(Sheet.Cell("A1").child_value("v")), "0");
  EXPECT_EQ(std::string(Sheet.Cell("B1").attribute("t").value()), "b");
  EXPECT_EQ(std::string(Sheet.Cell("B1").child_value("v")), "1");
  EXPECT_EQ(std::string(Sheet.Cell("C1").attribute("t").value()), "s");
}

TEST(TabrixExcelExport, FormulasCarryTheValueTheyShow) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  PlainGrid(Grid, 4, 1);
  ASSERT_FALSE(Grid.GetSpreadsheetEnabled());
  Grid.GetCells(0, 0)->SetValue(Variant(2.0));
  // Outside spreadsheet mode formulas wait, uncomputed.
  Grid.GetCells(1, 0)->SetFormula(u"A1*3");
  Grid.GetCells(2, 0)->SetFormula(u"\"a\"&A1");
  Grid.GetCells(3, 0)->SetFormula(u"A1>1");
  ASSERT_TRUE(VarIsEmpty(Grid.GetCells(1, 0)->GetValue()));
  const std::string File = Folder.File("formulas.xlsx");
  ASSERT_TRUE(Grid.ExportToExcelFile(File, 0));
  TExportedSheet Sheet(File);
  EXPECT_EQ(std::string(Sheet.Cell("B1").child_value("f")), "A1*3");
  EXPECT_EQ(std::string(Sheet.Cell("B1").child_value("v")), "6");
  EXPECT_EQ(std::string(Sheet.Cell("C1").attribute("t").value()), "str");
  EXPECT_EQ(std::string(Sheet.Cell("C1").child_value("v")), "a2");
  EXPECT_EQ(std::string(Sheet.Cell("D1").child_value("v")), "TRUE");
  // The export leaves the grid as it was.
  EXPECT_TRUE(VarIsEmpty(Grid.GetCells(1, 0)->GetValue()));

  // A computed value goes as the grid shows it.
  TTabrix Computed(nullptr);
  PlainGrid(Computed, 2, 1);
  Computed.SetSpreadsheetEnabled(true);
  Computed.GetCells(0, 0)->SetValue(Variant(0.0));
  Computed.GetCells(1, 0)->SetFormula(u"1/A1");
  ASSERT_TRUE(Computed.ExportToExcelFile(File, 0));
  EXPECT_EQ(std::string(TExportedSheet(File).Cell("B1").child_value("v")), "#DIV/0!");
}

TEST(TabrixExcelExport, CharactersTheFileCannotHoldAreLeftOutSoItOpens) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  PlainGrid(Grid, 3, 1);
  Grid.GetCells(0, 0)->SetValue(Variant(WideString(u"tab\there\uFFFF")));
  Grid.GetCells(0, 0)->SetHint(
      "bell\x07"
      "comment");
  Grid.GetCells(1, 0)->SetFormula(u"\"a\x07\"&\"b\"");
  Grid.GetCells(2, 0)->SetValue(Variant(WideString(u"vertical\x0Btab")));
  const std::string File = Folder.File("controls.xlsx");
  ASSERT_TRUE(Grid.ExportToExcelFile(File, 0));
  for (const char* Part : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/comments1.xml"}) {
    const std::string Xml = ZipPart(File, Part);
    ASSERT_FALSE(Xml.empty()) << Part;
    QString Error;
    EXPECT_TRUE(WellFormed(Xml, Error)) << Part << ": " << Error.toStdString();
  }
  TExportedSheet Sheet(File);
  EXPECT_EQ(std::string(Sheet.Cell("B1").child_value("f")), "\"a\"&\"b\"");
  EXPECT_EQ(std::string(Sheet.Cell("B1").child_value("v")), "ab");
  pugi::xml_document Comments;
  ASSERT_TRUE(Comments.load_string(ZipPart(File, "xl/comments1.xml").c_str()));
  EXPECT_EQ(std::string(Comments.select_node("//t").node().text().get()), "bellcomment");
}
