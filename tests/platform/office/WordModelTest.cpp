#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>

#include "platform/office/OleError.h"
#include "platform/office/WordDocument.h"
#include "platform/system/TextEncoding.h"

namespace {
std::shared_ptr<TWordDocument> NewDocument() {
  auto Doc = std::dynamic_pointer_cast<TWordDocument>(CreateOleObject("Word.Document"));
  EXPECT_NE(Doc, nullptr);
  return Doc;
}

WideString CellText(TWordDocument& Doc, int Row, int Col) {
  const auto& Paragraphs = Doc.Table()->At(Row, Col).Paragraphs;
  WideString Text;
  for (size_t I = 0; I < Paragraphs.size(); ++I) Text += (I ? u"|" : u"") + Paragraphs[I].Text;
  return Text;
}
}  // namespace

TEST(WordModel, TextBecomesATableAndTagsBecomeParagraphs) {
  auto Doc = NewDocument();
  Doc->Range().SetText(u"a\tbTAGc\r\nd\te\tf\r\n");
  TWordTable Table = Doc->Range().ConvertToTable(1, 2, 2);
  EXPECT_EQ(CellText(*Doc, 1, 1), u"a");
  EXPECT_EQ(CellText(*Doc, 1, 2), u"bTAGc");
  // A surplus field stays in the row's last cell with its tab.
  EXPECT_EQ(CellText(*Doc, 2, 2), u"e\tf");
  EXPECT_FALSE(Doc->Range().Find().Execute("NOPE", OleBool(true), OleBool(false), OleBool(false), OleBool(false),
                                           OleBool(false), OleBool(true), Variant(1), OleBool(false), "^p",
                                           Variant(2)));
  EXPECT_TRUE(Doc->Range().Find().Execute("TAG", OleBool(true), OleBool(false), OleBool(false), OleBool(false),
                                          OleBool(false), OleBool(true), Variant(1), OleBool(false), "^p", Variant(2)));
  EXPECT_EQ(CellText(*Doc, 1, 2), u"b|c");
  // Positions: "a" + cell mark = 2, "b" + mark + "c" + mark = 4, then the row mark.
  EXPECT_EQ(Table.Cell(1, 2).Range().Start(), 2);
  EXPECT_EQ(Table.Cell(1, 2).Range().End(), 6);
  EXPECT_EQ(Table.Cell(2, 1).Range().Start(), 7);
  // Wrong counts and cells outside the table are refused.
  Doc->Range().SetText(u"x\r\n");
  EXPECT_THROW(Doc->Range().ConvertToTable(1, 2, 1), EOleError);
  Table = Doc->Range().ConvertToTable(1, 1, 1);
  EXPECT_THROW(Table.Cell(0, 1), EOleError);
  EXPECT_THROW(Table.Cell(1, 2), EOleError);
  EXPECT_THROW(Doc->Range(0, 99), EOleError);
}

TEST(WordModel, MergingBordersAndFields) {
  auto Doc = NewDocument();
  Doc->Range().SetText(u"a\tb\t\r\nc\t\t\r\n");
  TWordTable Table = Doc->Range().ConvertToTable(1, 2, 3);
  Table.Cell(1, 1).Merge(Table.Cell(2, 2));
  auto& First = Doc->Table()->At(1, 1);
  EXPECT_EQ(First.ColSpan, 2);
  EXPECT_EQ(First.RowSpan, 2);
  EXPECT_EQ(CellText(*Doc, 1, 1), u"a|b|c");
  EXPECT_THROW(Table.Cell(2, 2), EOleError);
  EXPECT_THROW(Table.Cell(1, 3).Merge(Table.Cell(1, 1)), EOleError);

  TWordCellBorders Borders = Table.Cell(1, 3).Borders();
  EXPECT_THROW(Borders.Item(-5), EOleError);
  EXPECT_THROW(Borders.Item(-2).SetLineWidth(7), EOleError);
  Borders.Item(-2).SetColor(0x0000FF);
  Borders.Item(-2).SetLineWidth(12);
  EXPECT_EQ(Doc->Table()->At(1, 3).Borders[0].LineWidth, 12);
  EXPECT_EQ(Doc->Table()->At(1, 3).Borders[1].LineWidth, 0);

  int Start = Table.Cell(1, 3).Range().Start();
  Doc->FormFields().Add(Doc->Range(Start, Start), 71).SetCheckBoxValue(true);
  EXPECT_EQ(Doc->Table()->At(1, 3).Paragraphs.front().CheckBox, std::optional<bool>(true));
  EXPECT_THROW(Doc->FormFields().Add(Doc->Range(Start, Start), 70), EOleError);

  // Saved, then closed: a closed document refuses further calls.
  const QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  const std::string File = Folder.filePath("table.docx").toStdString();
  Doc->SaveAs(AnsiToWide(File));
  EXPECT_GT(std::filesystem::file_size(File), 0u);
  std::filesystem::remove(File);
  Doc->Close(Variant(0));
  EXPECT_THROW(Doc->Range().SetText(u"late"), EOleError);
  EXPECT_FALSE(std::filesystem::exists(File));
}
