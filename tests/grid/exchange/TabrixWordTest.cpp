/*
 * Exports TTabrix grids to Word documents and checks each .docx by taking word/document.xml from
 * the zip and parsing its first table with pugixml. ReadTable flattens that table into TDocxTable,
 * holding per row the cell texts and cell nodes, plus the column widths in twips; tests compare
 * the texts and query XML properties on the kept nodes. The cases cover visible, hidden and merged
 * cells, progress and stopping, borders, colours and alignment, pictures and check boxes, tabs and
 * control characters, and the failure paths of saving, opening and a missing OLE server.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <pugixml.hpp>

#include "ScratchFolder.h"
#include "StrictXml.h"
#include "ZipPart.h"
#include "grid/core/Tabrix.h"
#include "grid/core/lines/TabrixColumn.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/MessageBox.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Picture.h"
#include "platform/office/WordDocument.h"

namespace {
// The text of the main document part inside the zip.
std::string DocumentXml(const std::string& File) { return ZipPart(File, "word/document.xml"); }

// The table as written: per row the cells, each cell's paragraphs joined by "|".
struct TDocxTable {
  // Texts[row][cell] holds a cell's paragraphs joined by "|", with a tab element read as "\t" and
  // any other run content ignored.
  std::vector<std::vector<std::string>> Texts;
  // Handles into Xml, parallel to Texts; pugixml nodes point into their document, so they are
  // usable only while this struct lives.
  std::vector<std::vector<pugi::xml_node>> Cells;
  // Widths of the table's grid columns from the w:w attributes of w:tblGrid, in twips (twentieths
  // of a point).
  std::vector<int> GridTwips;
  pugi::xml_document Xml;
};

// Reads only the first w:tbl in the body and appends to T, so T should be fresh; its ASSERTs end
// only this function, leaving T without rows for the caller's size checks.
void ReadTable(const std::string& File, TDocxTable& T) {
  ASSERT_TRUE(T.Xml.load_string(DocumentXml(File).c_str()));
  pugi::xml_node table = T.Xml.child("w:document").child("w:body").child("w:tbl");
  ASSERT_TRUE(table);
  for (auto col : table.child("w:tblGrid").children("w:gridCol")) T.GridTwips.push_back(col.attribute("w:w").as_int());
  for (auto row : table.children("w:tr")) {
    T.Texts.emplace_back();
    T.Cells.emplace_back();
    for (auto cell : row.children("w:tc")) {
      std::string text;
      bool first = true;
      for (auto p : cell.children("w:p")) {
        // A separator goes before every paragraph but the first: paragraphs "two" and "lines" read
        // as "two|lines".
        if (!first) text += "|";
        first = false;
        for (auto r : p.children("w:r"))
          for (auto part : r.children()) {
            if (std::string(part.name()) == "w:t") text += part.text().get();
            if (std::string(part.name()) == "w:tab") text += "\t";
          }
      }
      T.Texts.back().push_back(text);
      T.Cells.back().push_back(cell);
    }
  }
}

void FillGrid(TTabrix& Grid) {
  // Four columns by three rows, with the last column hidden and columns 0 and 1 of row 2 merged.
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
  TScratchFolder folder;
  TTabrix grid(nullptr);
  FillGrid(grid);
  std::vector<std::pair<int, int>> steps;
  grid.OnExportProgress = [&](TObject*, int Done, int Total, bool&) { steps.emplace_back(Done, Total); };
  const std::string file = folder.File("grid.docx");
  ASSERT_TRUE(grid.ExportToWordFile(file, 16));
  // Every CoInitialize made during the export has been undone by the time it returns.
  EXPECT_EQ(CoInitializeCount(), 0);
  // Ten steps per exported column and nine for the rest, numbered one by one.
  const int columns = 3;
  // Column 3 is hidden, so three columns are exported: 10 × 3 + 9 = 39 steps, each reported as (i
  // + 1, 39).
  ASSERT_EQ(static_cast<int>(steps.size()), 10 * columns + 9);
  for (size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(steps[i], std::make_pair(static_cast<int>(i) + 1, 10 * columns + 9));

  TDocxTable t;
  ReadTable(file, t);
  ASSERT_EQ(t.Texts.size(), 3u);
  // Line breaks inside a cell and the tag text itself both become paragraphs of that cell; the
  // hidden column is absent.
  EXPECT_EQ(t.Texts[0], (std::vector<std::string>{"Name", "two|lines", "x|y"}));
  EXPECT_EQ(t.Texts[1], (std::vector<std::string>{"wide", "right", ""}));
  // The merged area's text is written once and its cell spans two columns.
  ASSERT_EQ(t.Texts[2].size(), 2u);
  EXPECT_EQ(t.Texts[2][0], "merged");
  // The merged area's single cell carries gridSpan 2 for its two columns.
  EXPECT_EQ(std::string(t.Cells[2][0].child("w:tcPr").child("w:gridSpan").attribute("w:val").value()), "2");
  EXPECT_EQ(std::string(t.Cells[1][1].child("w:p").child("w:pPr").child("w:jc").attribute("w:val").value()), "right");
  // A cell with default alignment writes no w:jc at all.
  EXPECT_FALSE(t.Cells[1][0].child("w:p").child("w:pPr").child("w:jc"));
  // 120 px is 90 pt; 10 px (7.5 pt) is raised to 11 pt; the default 64 px is 48 pt.
  EXPECT_EQ(t.GridTwips, (std::vector<int>{90 * 20, 48 * 20, 11 * 20}));
}

TEST(TabrixWord, HeadingsLinesBordersAndOldColours) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(3);
  // With spreadsheet headings on, row 0 and column 0 are headings and are not exported, so the 3
  // by 3 grid yields 2 rows of 2 cells, and grid cell (1, 1) becomes t.Cells[0][0].
  grid.SetSpreadsheetHeaders(true);
  // Without grid lines, the table's inside horizontal border is written as nil.
  grid.SetOptions(grid.GetOptions().Exclude(tbxoVertLine).Exclude(tbxoHorzLine));
  grid.GetCells(1, 1)->SetValue(Variant(WideString(u"first")));
  grid.GetCells(1, 1)->GetOuterBorder()->SetWidth(1);
  // The grid value's low byte is red, and the export writes red, green, blue in hex, so 0x0000FF
  // becomes "FF0000" and 0x123456 becomes "563412".
  grid.GetCells(1, 1)->GetOuterBorder()->SetColor(0x0000FF);
  grid.GetCells(2, 1)->GetOuterBorder()->SetWidthLeft(2);
  grid.GetCells(2, 2)->GetFont()->SetColor(0x123456);
  grid.GetCells(2, 2)->SetValue(Variant(WideString(u"odd colour")));
  const std::string file = folder.File("headings.docx");
  ASSERT_TRUE(grid.ExportToWordFile(file, 0));
  TDocxTable t;
  ReadTable(file, t);
  ASSERT_EQ(t.Texts.size(), 2u);
  EXPECT_EQ(t.Texts[0], (std::vector<std::string>{"first", ""}));
  EXPECT_EQ(std::string(t.Xml.child("w:document")
                            .child("w:body")
                            .child("w:tbl")
                            .child("w:tblPr")
                            .child("w:tblBorders")
                            .child("w:insideH")
                            .attribute("w:val")
                            .value()),
            "nil");
  // A uniform one-pixel border goes out on all four sides at 6 eighths of a point, in red.
  pugi::xml_node uniform = t.Cells[0][0].child("w:tcPr").child("w:tcBorders");
  for (const char* side : {"w:left", "w:top", "w:right", "w:bottom"}) {
    EXPECT_EQ(uniform.child(side).attribute("w:sz").as_int(), 6) << side;
    EXPECT_EQ(std::string(uniform.child(side).attribute("w:color").value()), "FF0000") << side;
  }
  // Only a left side of two pixels: 1.5 points is 12 eighths, no other side.
  pugi::xml_node leftOnly = t.Cells[0][1].child("w:tcPr").child("w:tcBorders");
  EXPECT_EQ(leftOnly.child("w:left").attribute("w:sz").as_int(), 12);
  EXPECT_FALSE(leftOnly.child("w:top"));
  EXPECT_FALSE(leftOnly.child("w:right"));
  // The colour of the first run in the cell's first paragraph.
  auto colourOf = [](pugi::xml_node Cell) {
    return std::string(Cell.child("w:p").child("w:r").child("w:rPr").child("w:color").attribute("w:val").value());
  };
  EXPECT_EQ(colourOf(t.Cells[1][1]), "563412");
  // A server of version 8 gets colour indexes, and an unnamed colour is automatic.
  TWordDocument::SetServerVersion("8.0");
  ASSERT_TRUE(grid.ExportToWordFile(file, 0));
  // Restored at once, because the version is set on the class and would otherwise carry into later
  // exports.
  TWordDocument::SetServerVersion("16.0");
  TDocxTable old;
  ReadTable(file, old);
  EXPECT_EQ(colourOf(old.Cells[1][1]), "auto");
}

TEST(TabrixWord, ShowingCopyingStoppingAndAbsentServer) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.GetCells(0, 0)->SetValue(Variant(WideString(u"a")));
  grid.GetCells(1, 1)->SetValue(Variant(WideString(u"b")));
  // The check box is exported as a FORMCHECKBOX field whose default value 1 records that it is
  // checked.
  grid.GetCells(1, 1)->SetCheckBox(true);
  grid.GetCells(1, 1)->SetCheckBoxChecked(true);
  AnsiString shown;
  // ExportToWord saves a file and hands its name to the opener; returning true counts as opened,
  // and the file stays for the test to remove.
  SetDocumentOpener([&](const AnsiString& Name) {
    shown = Name;
    return true;
  });
  EXPECT_TRUE(grid.ExportToWord());
  SetDocumentOpener(nullptr);
  ASSERT_TRUE(std::filesystem::exists(shown));
  std::string xml = DocumentXml(shown);
  std::filesystem::remove(shown);
  EXPECT_NE(xml.find("FORMCHECKBOX"), std::string::npos);
  EXPECT_NE(xml.find("<w:default w:val=\"1\""), std::string::npos);

  EXPECT_TRUE(grid.ExportToWordClipboard());
  // Cells are joined by tabs and rows end with CR LF, empty cells included: row 0 is "a" and an
  // empty cell, and row 1 is an empty cell and "b".
  EXPECT_EQ(Clipboard()->GetAsText(), "a\t\r\n\tb\r\n");

  int calls = 0;
  // Stop is set on the first report only, so the export halts at once: it returns false after one
  // call and writes no file.
  grid.OnExportProgress = [&](TObject*, int, int, bool& Stop) { Stop = ++calls == 1; };
  EXPECT_FALSE(grid.ExportToWordFile(folder.File("stopped.docx"), 0));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("stopped.docx")));
  grid.OnExportProgress = nullptr;

  // A folder that does not exist makes SaveAs fail: false, nothing raised.
  EXPECT_FALSE(grid.ExportToWordFile(folder.File("no/such/folder/x.docx"), 0));
  // A save format that is not written (17 asks for a PDF file) is refused in the same way.
  EXPECT_FALSE(grid.ExportToWordFile(folder.File("asked.pdf"), 17));
  EXPECT_FALSE(std::filesystem::exists(folder.File("asked.pdf")));

  AnsiString message;
  // Captures the message box text and answers 1 in place of a user.
  MessageBoxHook = [&](const AnsiString& Text, const AnsiString&, uint32_t) {
    message = Text;
    return 1;
  };
  // With the Word.Document server unavailable, ExportToWord fails and shows the error text;
  // availability is restored so that later exports find the server.
  SetOleServerAvailable("Word.Document", false);
  EXPECT_FALSE(grid.ExportToWord());
  SetOleServerAvailable("Word.Document", true);
  EXPECT_EQ(message, "Invalid class string");
  // A document no program takes: the user is told, the export fails and the file goes again.
  SetDocumentOpener([&](const AnsiString& Name) {
    shown = Name;
    return false;
  });
  EXPECT_FALSE(grid.ExportToWord());
  SetDocumentOpener(nullptr);
  MessageBoxHook = nullptr;
  EXPECT_FALSE(std::filesystem::exists(shown));
  EXPECT_NE(message.find(shown), AnsiString::npos);
  // Even after these failure paths, every CoInitialize has been matched.
  EXPECT_EQ(CoInitializeCount(), 0);
}

TEST(TabrixWord, PicturesGoBesideOrInsteadOfTheText) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(2);
  grid.SetRowCount(1);
  TBitmap bitmap;
  bitmap.SetSize(40, 20);
  // Alone in its cell; and right of a left-aligned text with the same layout: after the text.
  grid.GetCells(0, 0)->GetPicture()->SetGraphic(&bitmap);
  grid.GetCells(1, 0)->SetValue(Variant(WideString(u"text")));
  grid.GetCells(1, 0)->GetPicture()->SetGraphic(&bitmap);
  grid.GetCells(1, 0)->SetGraphicAlignment(taRightJustify);
  const std::string file = folder.File("pictures.docx");
  ASSERT_TRUE(grid.ExportToWordFile(file, 0));
  TDocxTable t;
  ReadTable(file, t);
  ASSERT_EQ(t.Cells.size(), 1u);
  ASSERT_EQ(t.Cells[0].size(), 2u);
  pugi::xml_node alone =
      t.Cells[0][0].child("w:p").child("w:r").child("w:drawing").child("wp:inline").child("wp:extent");
  // 40 x 20 pixels are 30 x 15 points, in English metric units.
  EXPECT_EQ(alone.attribute("cx").as_llong(), 30LL * 12700);
  EXPECT_EQ(alone.attribute("cy").as_llong(), 15LL * 12700);
  std::vector<std::string> runs;
  // Each run of the text cell is read in order, as its text or as "picture".
  for (auto r : t.Cells[0][1].child("w:p").children("w:r"))
    runs.push_back(r.child("w:drawing") ? "picture" : r.child("w:t").text().get());
  EXPECT_EQ(runs, (std::vector<std::string>{"text", "picture"}));
  // Both pictures travel inside the file.
  int error = 0;
  // Opened read-only and closed with zip_discard, which writes nothing back.
  zip_t* zip = zip_open(file.c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(zip, nullptr);
  // The same bitmap set on two cells is stored as two media parts.
  EXPECT_GE(zip_name_locate(zip, "word/media/image1.bmp", 0), 0);
  EXPECT_GE(zip_name_locate(zip, "word/media/image2.bmp", 0), 0);
  zip_discard(zip);
}

TEST(TabrixWord, ColumnsThenCellsSendOnlyWhatDiffers) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(2);
  grid.SetRowCount(3);
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  TTabrixColumn* column = grid.GetCols(1);
  // Column 1 gets centring, bottom layout, bold and a colour; its cells take these unless they set
  // their own.
  column->SetHorizontalAlignment(haCenter);
  column->SetTextLayout(tlBottom);
  column->GetFont()->SetStyle(TFontStyles().Include(fsBold));
  column->SetColor(0x00FFFF);
  for (int r = 0; r < 3; ++r) grid.GetCells(1, r)->SetValue(Variant(WideString(u"v")));
  // A cell with its own font and layout differs from its column; a plain cell keeps the column's.
  grid.GetCells(1, 1)->GetFont()->SetStyle(TFontStyles().Include(fsItalic));
  grid.GetCells(1, 1)->SetTextLayout(tlCenter);
  grid.GetCells(1, 2)->SetColor(0xFF0000);
  const std::string file = folder.File("columns.docx");
  ASSERT_TRUE(grid.ExportToWordFile(file, 0));
  TDocxTable t;
  ReadTable(file, t);
  ASSERT_EQ(t.Cells.size(), 3u);
  // Indexed by row first, then column, in exported order.
  auto props = [&](int R, int C) { return t.Cells[R][C].child("w:tcPr"); };
  auto run = [&](int R, int C) { return t.Cells[R][C].child("w:p").child("w:r").child("w:rPr"); };
  auto val = [](pugi::xml_node N, const char* Child, const char* Attr) {
    return std::string(N.child(Child).attribute(Attr).value());
  };
  // Column-wide: centred, bottom, bold, yellow; the first column has none of it.
  EXPECT_EQ(val(t.Cells[0][1].child("w:p").child("w:pPr"), "w:jc", "w:val"), "center");
  EXPECT_FALSE(t.Cells[0][0].child("w:p").child("w:pPr"));
  EXPECT_EQ(val(props(0, 1), "w:vAlign", "w:val"), "bottom");
  EXPECT_EQ(val(props(0, 0), "w:vAlign", "w:val"), "top");
  EXPECT_TRUE(run(0, 1).child("w:b"));
  EXPECT_FALSE(run(0, 1).child("w:i"));
  // The column colour 0x00FFFF is written as FFFF00, bytes reversed as for cell colours.
  EXPECT_EQ(val(props(0, 1), "w:shd", "w:fill"), "FFFF00");
  // The cell with its own font: not bold, italic, centred vertically.
  EXPECT_FALSE(run(1, 1).child("w:b"));
  EXPECT_TRUE(run(1, 1).child("w:i"));
  EXPECT_EQ(val(props(1, 1), "w:vAlign", "w:val"), "center");
  // Own colour: blue shading on that cell only.
  EXPECT_EQ(val(props(2, 1), "w:shd", "w:fill"), "0000FF");
  // The italic cell has no colour of its own, so it keeps the column's yellow.
  EXPECT_EQ(val(props(1, 1), "w:shd", "w:fill"), "FFFF00");
}

namespace {
// How often Part occurs in Text.
int Occurrences(const std::string& Text, const std::string& Part) {
  int count = 0;
  // Counts non-overlapping matches by resuming after each one, so "aaaa" holds "aa" twice.
  for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + Part.size())) ++count;
  return count;
}

}  // namespace

TEST(TabrixWord, ControlCharactersAreLeftOutSoTheFileOpens) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(2);
  grid.SetRowCount(1);
  grid.GetCells(0, 0)->SetValue(
      Variant(WideString(u"bell\x07"
                         u"char\x0B"
                         u"vt\x1F\uFFFF")));
  grid.GetCells(1, 0)->SetValue(Variant(WideString(u"tab\there")));
  const std::string file = folder.File("controls.docx");
  ASSERT_TRUE(grid.ExportToWordFile(file, 0));
  QString error;
  // WellFormed parses the XML strictly and fills error if parsing fails.
  EXPECT_TRUE(WellFormed(DocumentXml(file), error)) << error.toStdString();
  TDocxTable t;
  ReadTable(file, t);
  ASSERT_EQ(t.Texts.size(), 1u);
  EXPECT_EQ(t.Texts[0], (std::vector<std::string>{"bellcharvt", "tab\there"}));
}

TEST(TabrixWord, TabsInsideCellsStayInTheirCells) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(2);
  grid.GetCells(0, 0)->SetValue(Variant(WideString(u"tab\there")));
  grid.GetCells(1, 0)->SetValue(Variant(WideString(u"B")));
  grid.GetCells(2, 0)->SetValue(Variant(WideString(u"C\t\tlast")));
  grid.GetCells(1, 1)->SetValue(Variant(WideString(u"\tlead\r\nand line")));
  const std::string file = folder.File("tabs.docx");
  ASSERT_TRUE(grid.ExportToWordFile(file, 0));
  TDocxTable t;
  ReadTable(file, t);
  ASSERT_EQ(t.Texts.size(), 2u);
  EXPECT_EQ(t.Texts[0], (std::vector<std::string>{"tab\there", "B", "C\t\tlast"}));
  // Tabs stay in their cell's text, a leading tab included: one, two and one tab give the four
  // w:tab elements counted below, and CR LF splits "lead" from "and line".
  EXPECT_EQ(t.Texts[1], (std::vector<std::string>{"", "\tlead|and line", ""}));
  // A tab is the run's tab element, as word processors write it.
  EXPECT_EQ(Occurrences(DocumentXml(file), "<w:tab/>"), 4);
}

TEST(TabrixWord, MergedAreaWithAllItsRowsHiddenIsLeftOut) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(4);
  grid.GetCells(1, 1)->SetValue(Variant(WideString(u"hidden area")));
  grid.GetCells(0, 3)->SetValue(Variant(WideString(u"last")));
  grid.DoMergeAbsolute(1, 1, 2, 2);
  // Row 1 twice: both rows of the area go, its two columns stay.
  ASSERT_TRUE(grid.HideRow(1));
  ASSERT_TRUE(grid.HideRow(1));
  const std::string file = folder.File("hidden-merge.docx");
  ASSERT_TRUE(grid.ExportToWordFile(file, 0));
  TDocxTable t;
  ReadTable(file, t);
  // Rows 1 and 2 are gone, leaving rows 0 and 3 with all three columns; with no visible row, the
  // merged area writes neither gridSpan nor vMerge.
  ASSERT_EQ(t.Texts.size(), 2u);
  EXPECT_EQ(t.Texts[0], (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(t.Texts[1], (std::vector<std::string>{"last", "", ""}));
  EXPECT_EQ(Occurrences(DocumentXml(file), "w:gridSpan"), 0);
  EXPECT_EQ(Occurrences(DocumentXml(file), "w:vMerge"), 0);
}

TEST(TabrixWord, TheCellsOwnAlignmentWinsOverItsColumns) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(2);
  grid.SetRowCount(3);
  grid.SetFixedRows(0);
  // Column 1 is right-aligned; its three cells set left, nothing and centre.
  grid.GetCols(1)->SetHorizontalAlignment(haRight);
  grid.GetCells(1, 0)->SetValue(Variant(WideString(u"left")));
  grid.GetCells(1, 0)->SetTextAlignment(taLeftJustify);
  grid.GetCells(1, 1)->SetValue(Variant(WideString(u"column's")));
  grid.GetCells(1, 2)->SetValue(Variant(WideString(u"centre")));
  grid.GetCells(1, 2)->SetTextAlignment(taCenter);
  const std::string file = folder.File("alignment.docx");
  ASSERT_TRUE(grid.ExportToWordFile(file, 0));
  TDocxTable t;
  ReadTable(file, t);
  ASSERT_EQ(t.Cells.size(), 3u);
  auto justification = [&](int Row) {
    pugi::xml_node jc = t.Cells[Row][1].child("w:p").child("w:pPr").child("w:jc");
    // A paragraph without w:jc is read as left.
    return jc ? std::string(jc.attribute("w:val").value()) : std::string("left");
  };
  // The cell's explicit left wins over the column's right.
  EXPECT_EQ(justification(0), "left");
  EXPECT_EQ(justification(1), "right");
  EXPECT_EQ(justification(2), "center");
}

TEST(TabrixWord, MergedCellGetsOneCheckBoxAndOnePicture) {
  TScratchFolder folder;
  TTabrix grid(nullptr);
  grid.SetColCount(4);
  grid.SetRowCount(4);
  TTabrixCell* box = grid.GetCells(0, 0);
  box->SetValue(Variant(WideString(u"agreed")));
  box->SetCheckBox(true);
  box->SetCheckBoxChecked(true);
  grid.DoMergeAbsolute(0, 0, 1, 2);  // three columns, two rows
  TBitmap bitmap;
  bitmap.SetSize(8, 8);
  grid.GetCells(0, 2)->GetPicture()->SetGraphic(&bitmap);
  grid.DoMergeAbsolute(0, 2, 3, 3);  // four columns, two rows
  const std::string file = folder.File("merged-objects.docx");
  ASSERT_TRUE(grid.ExportToWordFile(file, 0));
  const std::string xml = DocumentXml(file);
  // Each merged area writes its check box and its picture once, not once per covered cell.
  EXPECT_EQ(Occurrences(xml, "FORMCHECKBOX"), 1);
  EXPECT_EQ(Occurrences(xml, "<w:drawing>"), 1);
  TDocxTable t;
  ReadTable(file, t);
  // All four rows are written, including those covered by the merged areas.
  ASSERT_EQ(t.Texts.size(), 4u);
  EXPECT_EQ(t.Texts[0][0], "agreed");
}
