/*
 * Builds small Word documents through the OLE-style document model and checks how they turn into
 * tables, paragraphs, merged cells, borders and form fields, and how saving and closing behave.
 * The tests drive the model through its Range, Find, table, cell and field objects. They then read
 * the outcome back from the document's own table model through Table()->At. NewDocument and
 * CellText are helpers that every check uses.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "platform/office/OleError.h"
#include "platform/office/WordDocument.h"
#include "platform/system/TextEncoding.h"

namespace {
// The cast yields null when the created object is not a TWordDocument; EXPECT_NE records that but
// the null pointer is still returned.
std::shared_ptr<TWordDocument> NewDocument() {
  auto doc = std::dynamic_pointer_cast<TWordDocument>(CreateOleObject("Word.Document"));
  EXPECT_NE(doc, nullptr);
  return doc;
}

// Joins a model cell's paragraph texts with "|", so paragraphs "b" and "c" read as "b|c" and one
// paragraph reads as itself.
WideString CellText(TWordDocument& Doc, int Row, int Col) {
  const auto& paragraphs = Doc.Table()->At(Row, Col).Paragraphs;
  WideString text;
  for (size_t i = 0; i < paragraphs.size(); ++i) text += (i ? u"|" : u"") + paragraphs[i].Text;
  return text;
}
}  // namespace

TEST(WordModel, TextBecomesATableAndTagsBecomeParagraphs) {
  auto doc = NewDocument();
  // Tabs separate fields and CRLF ends a line, giving two lines of two and three fields.
  doc->Range().SetText(u"a\tbTAGc\r\nd\te\tf\r\n");
  TWordTable table = doc->Range().ConvertToTable(1, 2, 2);
  EXPECT_EQ(CellText(*doc, 1, 1), u"a");
  EXPECT_EQ(CellText(*doc, 1, 2), u"bTAGc");
  // A surplus field stays in the row's last cell with its tab.
  EXPECT_EQ(CellText(*doc, 2, 2), u"e\tf");
  // A search that finds nothing returns false, and the cell text stays "bTAGc".
  EXPECT_FALSE(doc->Range().Find().Execute("NOPE", OleBool(true), OleBool(false), OleBool(false), OleBool(false),
                                           OleBool(false), OleBool(true), Variant(1), OleBool(false), "^p",
                                           Variant(2)));
  // Once found, each TAG is replaced, and that splits the cell into two paragraphs, as the next
  // check shows.
  EXPECT_TRUE(doc->Range().Find().Execute("TAG", OleBool(true), OleBool(false), OleBool(false), OleBool(false),
                                          OleBool(false), OleBool(true), Variant(1), OleBool(false), "^p", Variant(2)));
  EXPECT_EQ(CellText(*doc, 1, 2), u"b|c");
  // Positions: "a" + cell mark = 2, "b" + mark + "c" + mark = 4, then the row mark.
  EXPECT_EQ(table.Cell(1, 2).Range().Start(), 2);
  // Start 2 plus the four positions of "b", mark, "c", mark gives 6.
  EXPECT_EQ(table.Cell(1, 2).Range().End(), 6);
  // Position 6 holds the row mark, so row 2 begins at 7.
  EXPECT_EQ(table.Cell(2, 1).Range().Start(), 7);
  // Wrong counts and cells outside the table are refused.
  doc->Range().SetText(u"x\r\n");
  EXPECT_THROW(doc->Range().ConvertToTable(1, 2, 1), EOleError);
  table = doc->Range().ConvertToTable(1, 1, 1);
  // Rows and columns count from 1, so row 0 is refused.
  EXPECT_THROW(table.Cell(0, 1), EOleError);
  EXPECT_THROW(table.Cell(1, 2), EOleError);
  // A range past the document's end is refused.
  EXPECT_THROW(doc->Range(0, 99), EOleError);
}

TEST(WordModel, MergingBordersAndFields) {
  auto doc = NewDocument();
  // The empty fields make two rows of three cells each, with blank cells at (1,3), (2,2) and
  // (2,3).
  doc->Range().SetText(u"a\tb\t\r\nc\t\t\r\n");
  TWordTable table = doc->Range().ConvertToTable(1, 2, 3);
  // Merging (1,1) through (2,2) makes one 2-by-2 cell whose paragraphs are the covered cells'
  // texts; the empty cell adds none, so the result is "a|b|c".
  table.Cell(1, 1).Merge(table.Cell(2, 2));
  auto& first = doc->Table()->At(1, 1);
  EXPECT_EQ(first.ColSpan, 2);
  EXPECT_EQ(first.RowSpan, 2);
  EXPECT_EQ(CellText(*doc, 1, 1), u"a|b|c");
  // A cell covered by the merge can no longer be addressed.
  EXPECT_THROW(table.Cell(2, 2), EOleError);
  EXPECT_THROW(table.Cell(1, 3).Merge(table.Cell(1, 1)), EOleError);

  TWordCellBorders borders = table.Cell(1, 3).Borders();
  EXPECT_THROW(borders.Item(-5), EOleError);
  // A width of 7 is refused, while the width of 12 below is stored.
  EXPECT_THROW(borders.Item(-2).SetLineWidth(7), EOleError);
  borders.Item(-2).SetColor(0x0000FF);
  borders.Item(-2).SetLineWidth(12);
  // Item -2 writes Borders[0] of the model cell and leaves Borders[1] at width 0.
  EXPECT_EQ(doc->Table()->At(1, 3).Borders[0].LineWidth, 12);
  EXPECT_EQ(doc->Table()->At(1, 3).Borders[1].LineWidth, 0);

  int start = table.Cell(1, 3).Range().Start();
  // A collapsed range at the cell's start places the field in its first paragraph.
  doc->FormFields().Add(doc->Range(start, start), 71).SetCheckBoxValue(true);
  EXPECT_EQ(doc->Table()->At(1, 3).Paragraphs.front().CheckBox, std::optional<bool>(true));
  // A second field of kind 70 at the same spot is refused.
  EXPECT_THROW(doc->FormFields().Add(doc->Range(start, start), 70), EOleError);

  // Saved, then closed: a closed document refuses further calls.
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string file = folder.filePath("table.docx").toStdString();
  const std::string pdf = folder.filePath("table.pdf").toStdString();
  EXPECT_THROW(doc->SaveAs(AnsiToWide(pdf), Variant(17)), EOleError);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  // Format 16 writes the .docx file, which is then deleted so the check after Close can see
  // whether it is written again.
  doc->SaveAs(AnsiToWide(file), Variant(16));
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  std::filesystem::remove(file);
  // Closed after its save, the document is not written a second time.
  doc->Close();
  // After Close, any call on the document throws.
  EXPECT_THROW(doc->Range().SetText(u"late"), EOleError);
  EXPECT_FALSE(std::filesystem::exists(file));
}
