#include <gtest/gtest.h>
#include <zip.h>

#include <pugixml.hpp>

#include "ScratchFolder.h"
#include "StrictXml.h"
#include "ZipPart.h"
#include "grid/core/Tabrix.h"
#include "grid/core/TabrixCell.h"
#include "grid/core/TabrixCellBorder.h"
#include "grid/core/TabrixColumn.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/office/WordDocument.h"

namespace {
std::string DocumentXml(const std::string& File) { return ZipPart(File, "word/document.xml"); }

// The table as written: per row the cells, each cell's paragraphs joined by "|".
struct TDocxTable {
  std::vector<std::vector<std::string>> Texts;
  std::vector<std::vector<pugi::xml_node>> Cells;
  std::vector<int> GridTwips;
  pugi::xml_document Xml;
};

void ReadTable(const std::string& File, TDocxTable& T) {
  ASSERT_TRUE(T.Xml.load_string(DocumentXml(File).c_str()));
  pugi::xml_node Table = T.Xml.child("w:document").child("w:body").child("w:tbl");
  ASSERT_TRUE(Table);
  for (auto Col : Table.child("w:tblGrid").children("w:gridCol")) T.GridTwips.push_back(Col.attribute("w:w").as_int());
  for (auto Row : Table.children("w:tr")) {
    T.Texts.emplace_back();
    T.Cells.emplace_back();
    for (auto Cell : Row.children("w:tc")) {
      std::string Text;
      bool First = true;
      for (auto P : Cell.children("w:p")) {
        if (!First) Text += "|";
        First = false;
        for (auto R : P.children("w:r")) Text += R.child("w:t").text().get();
      }
      T.Texts.back().push_back(Text);
      T.Cells.back().push_back(Cell);
    }
  }
}

void FillGrid(TTabrix& Grid) {
  Grid.SetColCount(4);
  Grid.SetRowCount(3);
  Grid.GetCells(0, 0)->SetValue(Variant(WideString(u"Name")));
  Grid.GetCells(1, 0)->SetValue(Variant(WideString(u"two\r\nlines")));
  Grid.GetCells(2, 0)->SetValue(Variant(WideString(u"xTabrixTagy")));
  Grid.GetCells(3, 0)->SetValue(Variant(WideString(u"hidden")));
  Grid.GetCells(0, 1)->SetValue(Variant(WideString(u"wide")));
  Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"right")));
  Grid.GetCells(1, 1)->SetTextAlignment(taRightJustify);
  Grid.GetCells(0, 2)->SetValue(Variant(WideString(u"merged")));
  Grid.DoMergeAbsolute(0, 2, 2, 1);
  Grid.SetColWidths(0, 120);  // 90 points
  Grid.SetColWidths(2, 10);   // below the narrowest column Word gets
  Grid.HideColumn(3);
}
}  // namespace

TEST(TabrixWord, ExportsTheVisibleCellsAsOneTable) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  FillGrid(Grid);
  std::vector<std::pair<int, int>> Steps;
  Grid.OnExportProgress = [&](TObject*, int Done, int Total, bool&) { Steps.emplace_back(Done, Total); };
  const std::string File = Folder.File("grid.docx");
  ASSERT_TRUE(Grid.ExportToWordFile(File, 16));
  EXPECT_EQ(CoInitializeCount(), 0);
  // Ten steps per exported column and nine for the rest, numbered one by one.
  const int Columns = 3;
  ASSERT_EQ(static_cast<int>(Steps.size()), 10 * Columns + 9);
  for (size_t I = 0; I < Steps.size(); ++I)
    EXPECT_EQ(Steps[I], std::make_pair(static_cast<int>(I) + 1, 10 * Columns + 9));

  TDocxTable T;
  ReadTable(File, T);
  ASSERT_EQ(T.Texts.size(), 3u);
  // Line breaks inside a cell and the tag text itself both become paragraphs of that cell; the
  // hidden column is absent.
  EXPECT_EQ(T.Texts[0], (std::vector<std::string>{"Name", "two|lines", "x|y"}));
  EXPECT_EQ(T.Texts[1], (std::vector<std::string>{"wide", "right", ""}));
  // The merged area's text is written once and its cell spans two columns.
  ASSERT_EQ(T.Texts[2].size(), 2u);
  EXPECT_EQ(T.Texts[2][0], "merged");
  EXPECT_EQ(std::string(T.Cells[2][0].child("w:tcPr").child("w:gridSpan").attribute("w:val").value()), "2");
  EXPECT_EQ(std::string(T.Cells[1][1].child("w:p").child("w:pPr").child("w:jc").attribute("w:val").value()), "right");
  EXPECT_FALSE(T.Cells[1][0].child("w:p").child("w:pPr").child("w:jc"));
  // 120 px is 90 pt; 10 px (7.5 pt) is raised to 11 pt; the default 64 px is 48 pt.
  EXPECT_EQ(T.GridTwips, (std::vector<int>{90 * 20, 48 * 20, 11 * 20}));
}

TEST(TabrixWord, HeadingsLinesBordersAndOldColours) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetColCount(3);
  Grid.SetRowCount(3);
  Grid.SetSpreadsheetHeaders(true);
  Grid.SetOptions(Grid.GetOptions().Exclude(tbxoVertLine).Exclude(tbxoHorzLine));
  Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"first")));
  Grid.GetCells(1, 1)->GetOuterBorder()->SetWidth(1);
  Grid.GetCells(1, 1)->GetOuterBorder()->SetColor(0x0000FF);
  Grid.GetCells(2, 1)->GetOuterBorder()->SetWidthLeft(2);
  Grid.GetCells(2, 2)->GetFont()->SetColor(0x123456);
  Grid.GetCells(2, 2)->SetValue(Variant(WideString(u"odd colour")));
  const std::string File = Folder.File("headings.docx");
  ASSERT_TRUE(Grid.ExportToWordFile(File, 0));
  TDocxTable T;
  ReadTable(File, T);
  ASSERT_EQ(T.Texts.size(), 2u);
  EXPECT_EQ(T.Texts[0], (std::vector<std::string>{"first", ""}));
  EXPECT_EQ(std::string(T.Xml.child("w:document")
                            .child("w:body")
                            .child("w:tbl")
                            .child("w:tblPr")
                            .child("w:tblBorders")
                            .child("w:insideH")
                            .attribute("w:val")
                            .value()),
            "nil");
  // A uniform one-pixel border goes out on all four sides at 6 eighths of a point, in red.
  pugi::xml_node Uniform = T.Cells[0][0].child("w:tcPr").child("w:tcBorders");
  for (const char* Side : {"w:left", "w:top", "w:right", "w:bottom"}) {
    EXPECT_EQ(Uniform.child(Side).attribute("w:sz").as_int(), 6) << Side;
    EXPECT_EQ(std::string(Uniform.child(Side).attribute("w:color").value()), "FF0000") << Side;
  }
  // Only a left side of two pixels: 1.5 points is 12 eighths, no other side.
  pugi::xml_node LeftOnly = T.Cells[0][1].child("w:tcPr").child("w:tcBorders");
  EXPECT_EQ(LeftOnly.child("w:left").attribute("w:sz").as_int(), 12);
  EXPECT_FALSE(LeftOnly.child("w:top"));
  EXPECT_FALSE(LeftOnly.child("w:right"));
  auto ColourOf = [](pugi::xml_node Cell) {
    return std::string(Cell.child("w:p").child("w:r").child("w:rPr").child("w:color").attribute("w:val").value());
  };
  EXPECT_EQ(ColourOf(T.Cells[1][1]), "563412");
  // A server of version 8 gets colour indexes, and an unnamed colour is automatic.
  TWordDocument::SetServerVersion("8.0");
  ASSERT_TRUE(Grid.ExportToWordFile(File, 0));
  TWordDocument::SetServerVersion("16.0");
  TDocxTable Old;
  ReadTable(File, Old);
  EXPECT_EQ(ColourOf(Old.Cells[1][1]), "auto");
}

TEST(TabrixWord, ShowingCopyingStoppingAndAbsentServer) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetColCount(2);
  Grid.SetRowCount(2);
  Grid.GetCells(0, 0)->SetValue(Variant(WideString(u"a")));
  Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"b")));
  Grid.GetCells(1, 1)->SetCheckBox(true);
  Grid.GetCells(1, 1)->SetCheckBoxChecked(true);
  AnsiString Shown;
  SetDocumentOpener([&](const AnsiString& Name) { Shown = Name; });
  EXPECT_TRUE(Grid.ExportToWord());
  SetDocumentOpener(nullptr);
  ASSERT_TRUE(std::filesystem::exists(Shown));
  std::string Xml = DocumentXml(Shown);
  std::filesystem::remove(Shown);
  EXPECT_NE(Xml.find("FORMCHECKBOX"), std::string::npos);
  EXPECT_NE(Xml.find("<w:default w:val=\"1\""), std::string::npos);

  EXPECT_TRUE(Grid.ExportToWordClipboard());
  EXPECT_EQ(Clipboard()->GetAsText(), "a\t\r\n\tb\r\n");

  int Calls = 0;
  Grid.OnExportProgress = [&](TObject*, int, int, bool& Stop) { Stop = ++Calls == 1; };
  EXPECT_FALSE(Grid.ExportToWordFile(Folder.File("stopped.docx"), 0));
  EXPECT_EQ(Calls, 1);
  EXPECT_FALSE(std::filesystem::exists(Folder.File("stopped.docx")));
  Grid.OnExportProgress = nullptr;

  // A folder that does not exist makes SaveAs fail: false, nothing raised.
  EXPECT_FALSE(Grid.ExportToWordFile(Folder.File("no/such/folder/x.docx"), 0));

  AnsiString Message;
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    Message = Text;
    return 1;
  };
  SetOleServerAvailable("Word.Document", false);
  EXPECT_FALSE(Grid.ExportToWord());
  SetOleServerAvailable("Word.Document", true);
  MessageBoxHook = nullptr;
  EXPECT_EQ(Message, "Invalid class string");
  EXPECT_EQ(CoInitializeCount(), 0);
}

TEST(TabrixWord, PicturesGoBesideOrInsteadOfTheText) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetColCount(2);
  Grid.SetRowCount(1);
  TBitmap Bitmap;
  Bitmap.SetSize(40, 20);
  // Alone in its cell; and right of a left-aligned text with the same layout: after the text.
  Grid.GetCells(0, 0)->GetPicture()->SetGraphic(&Bitmap);
  Grid.GetCells(1, 0)->SetValue(Variant(WideString(u"text")));
  Grid.GetCells(1, 0)->GetPicture()->SetGraphic(&Bitmap);
  Grid.GetCells(1, 0)->SetGraphicAlignment(taRightJustify);
  const std::string File = Folder.File("pictures.docx");
  ASSERT_TRUE(Grid.ExportToWordFile(File, 0));
  TDocxTable T;
  ReadTable(File, T);
  ASSERT_EQ(T.Cells.size(), 1u);
  ASSERT_EQ(T.Cells[0].size(), 2u);
  pugi::xml_node Alone =
      T.Cells[0][0].child("w:p").child("w:r").child("w:drawing").child("wp:inline").child("wp:extent");
  // 40 x 20 pixels are 30 x 15 points, in English metric units.
  EXPECT_EQ(Alone.attribute("cx").as_llong(), 30LL * 12700);
  EXPECT_EQ(Alone.attribute("cy").as_llong(), 15LL * 12700);
  std::vector<std::string> Runs;
  for (auto R : T.Cells[0][1].child("w:p").children("w:r"))
    Runs.push_back(R.child("w:drawing") ? "picture" : R.child("w:t").text().get());
  EXPECT_EQ(Runs, (std::vector<std::string>{"text", "picture"}));
  // Both pictures travel inside the file.
  int Error = 0;
  zip_t* Zip = zip_open(File.c_str(), ZIP_RDONLY, &Error);
  ASSERT_NE(Zip, nullptr);
  EXPECT_GE(zip_name_locate(Zip, "word/media/image1.bmp", 0), 0);
  EXPECT_GE(zip_name_locate(Zip, "word/media/image2.bmp", 0), 0);
  zip_discard(Zip);
}

TEST(TabrixWord, ColumnsThenCellsSendOnlyWhatDiffers) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetColCount(2);
  Grid.SetRowCount(3);
  Grid.SetFixedRows(0);
  Grid.SetFixedCols(0);
  TTabrixColumn* Column = Grid.GetCols(1);
  Column->SetHorizontalAlignment(haCenter);
  Column->SetTextLayout(tlBottom);
  Column->GetFont()->SetStyle(TFontStyles().Include(fsBold));
  Column->SetColor(0x00FFFF);
  for (int R = 0; R < 3; ++R) Grid.GetCells(1, R)->SetValue(Variant(WideString(u"v")));
  // A cell with its own font and layout differs from its column; a plain cell keeps the column's.
  Grid.GetCells(1, 1)->GetFont()->SetStyle(TFontStyles().Include(fsItalic));
  Grid.GetCells(1, 1)->SetTextLayout(tlCenter);
  Grid.GetCells(1, 2)->SetColor(0xFF0000);
  const std::string File = Folder.File("columns.docx");
  ASSERT_TRUE(Grid.ExportToWordFile(File, 0));
  TDocxTable T;
  ReadTable(File, T);
  ASSERT_EQ(T.Cells.size(), 3u);
  auto Props = [&](int R, int C) { return T.Cells[R][C].child("w:tcPr"); };
  auto Run = [&](int R, int C) { return T.Cells[R][C].child("w:p").child("w:r").child("w:rPr"); };
  auto Val = [](pugi::xml_node N, const char* Child, const char* Attr) {
    return std::string(N.child(Child).attribute(Attr).value());
  };
  // Column-wide: centred, bottom, bold, yellow; the first column has none of it.
  EXPECT_EQ(Val(T.Cells[0][1].child("w:p").child("w:pPr"), "w:jc", "w:val"), "center");
  EXPECT_FALSE(T.Cells[0][0].child("w:p").child("w:pPr"));
  EXPECT_EQ(Val(Props(0, 1), "w:vAlign", "w:val"), "bottom");
  EXPECT_EQ(Val(Props(0, 0), "w:vAlign", "w:val"), "top");
  EXPECT_TRUE(Run(0, 1).child("w:b"));
  EXPECT_FALSE(Run(0, 1).child("w:i"));
  EXPECT_EQ(Val(Props(0, 1), "w:shd", "w:fill"), "FFFF00");
  // The cell with its own font: not bold, italic, centred vertically.
  EXPECT_FALSE(Run(1, 1).child("w:b"));
  EXPECT_TRUE(Run(1, 1).child("w:i"));
  EXPECT_EQ(Val(Props(1, 1), "w:vAlign", "w:val"), "center");
  // Own colour: blue shading on that cell only.
  EXPECT_EQ(Val(Props(2, 1), "w:shd", "w:fill"), "0000FF");
  EXPECT_EQ(Val(Props(1, 1), "w:shd", "w:fill"), "FFFF00");
}

namespace {
// How often Part occurs in Text.
int Occurrences(const std::string& Text, const std::string& Part) {
  int Count = 0;
  for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + Part.size())) ++Count;
  return Count;
}

}  // namespace

TEST(TabrixWord, ControlCharactersAreLeftOutSoTheFileOpens) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetColCount(2);
  Grid.SetRowCount(1);
  Grid.GetCells(0, 0)->SetValue(
      Variant(WideString(u"bell\x07"
                         u"char\x0B"
                         u"vt\x1F\uFFFF")));
  Grid.GetCells(1, 0)->SetValue(Variant(WideString(u"tab\there")));
  const std::string File = Folder.File("controls.docx");
  ASSERT_TRUE(Grid.ExportToWordFile(File, 0));
  QString Error;
  EXPECT_TRUE(WellFormed(DocumentXml(File), Error)) << Error.toStdString();
  TDocxTable T;
  ReadTable(File, T);
  ASSERT_EQ(T.Texts.size(), 1u);
  EXPECT_EQ(T.Texts[0], (std::vector<std::string>{"bellcharvt", "tab\there"}));
}

TEST(TabrixWord, MergedAreaWithAllItsRowsHiddenIsLeftOut) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetColCount(3);
  Grid.SetRowCount(4);
  Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"hidden area")));
  Grid.GetCells(0, 3)->SetValue(Variant(WideString(u"last")));
  Grid.DoMergeAbsolute(1, 1, 2, 2);
  // Row 1 twice: both rows of the area go, its two columns stay.
  ASSERT_TRUE(Grid.HideRow(1));
  ASSERT_TRUE(Grid.HideRow(1));
  const std::string File = Folder.File("hidden-merge.docx");
  ASSERT_TRUE(Grid.ExportToWordFile(File, 0));
  TDocxTable T;
  ReadTable(File, T);
  ASSERT_EQ(T.Texts.size(), 2u);
  EXPECT_EQ(T.Texts[0], (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(T.Texts[1], (std::vector<std::string>{"last", "", ""}));
  EXPECT_EQ(Occurrences(DocumentXml(File), "w:gridSpan"), 0);
  EXPECT_EQ(Occurrences(DocumentXml(File), "w:vMerge"), 0);
}

TEST(TabrixWord, TheCellsOwnAlignmentWinsOverItsColumns) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetColCount(2);
  Grid.SetRowCount(3);
  Grid.SetFixedRows(0);
  Grid.GetCols(1)->SetHorizontalAlignment(haRight);
  Grid.GetCells(1, 0)->SetValue(Variant(WideString(u"left")));
  Grid.GetCells(1, 0)->SetTextAlignment(taLeftJustify);
  Grid.GetCells(1, 1)->SetValue(Variant(WideString(u"column's")));
  Grid.GetCells(1, 2)->SetValue(Variant(WideString(u"centre")));
  Grid.GetCells(1, 2)->SetTextAlignment(taCenter);
  const std::string File = Folder.File("alignment.docx");
  ASSERT_TRUE(Grid.ExportToWordFile(File, 0));
  TDocxTable T;
  ReadTable(File, T);
  ASSERT_EQ(T.Cells.size(), 3u);
  auto Justification = [&](int Row) {
    pugi::xml_node Jc = T.Cells[Row][1].child("w:p").child("w:pPr").child("w:jc");
    return Jc ? std::string(Jc.attribute("w:val").value()) : std::string("left");
  };
  EXPECT_EQ(Justification(0), "left");
  EXPECT_EQ(Justification(1), "right");
  EXPECT_EQ(Justification(2), "center");
}

TEST(TabrixWord, MergedCellGetsOneCheckBoxAndOnePicture) {
  TScratchFolder Folder;
  TTabrix Grid(nullptr);
  Grid.SetColCount(4);
  Grid.SetRowCount(4);
  TTabrixCell* Box = Grid.GetCells(0, 0);
  Box->SetValue(Variant(WideString(u"agreed")));
  Box->SetCheckBox(true);
  Box->SetCheckBoxChecked(true);
  Grid.DoMergeAbsolute(0, 0, 1, 2);  // three columns, two rows
  TBitmap Bitmap;
  Bitmap.SetSize(8, 8);
  Grid.GetCells(0, 2)->GetPicture()->SetGraphic(&Bitmap);
  Grid.DoMergeAbsolute(0, 2, 3, 3);  // four columns, two rows
  const std::string File = Folder.File("merged-objects.docx");
  ASSERT_TRUE(Grid.ExportToWordFile(File, 0));
  const std::string Xml = DocumentXml(File);
  EXPECT_EQ(Occurrences(Xml, "FORMCHECKBOX"), 1);
  EXPECT_EQ(Occurrences(Xml, "<w:drawing>"), 1);
  TDocxTable T;
  ReadTable(File, T);
  ASSERT_EQ(T.Texts.size(), 4u);
  EXPECT_EQ(T.Texts[0][0], "agreed");
}
