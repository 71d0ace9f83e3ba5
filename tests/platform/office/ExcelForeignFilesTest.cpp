// Workbooks written by other programs (tests/data/excel/make_files.py says how each was made),
// read through the automation objects as the server would answer for them.
#include <gtest/gtest.h>

#include "platform/office/ExcelApplication.h"
#include "platform/office/ExcelShownText.h"
#include "platform/office/XlsxEscapes.h"
#include "platform/system/TextEncoding.h"
#include "support/CsvTexts.h"

namespace {
std::string DataFile(const std::string& Name) { return std::string(KP_TEST_DATA) + "/excel/" + Name; }

TExcelWorksheet* OpenSheet(const std::shared_ptr<TExcelApplication>& Excel, const std::string& Name) {
  return Excel->Workbooks().Open(DataFile(Name))->ActiveSheet();
}

class TForeignSheet : public testing::TestWithParam<const char*> {};
}  // namespace

TEST_P(TForeignSheet, AnswersAsTheServerDoes) {
  auto excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
  TExcelWorksheet* s = excel->Workbooks().Open(DataFile(GetParam()))->ActiveSheet();
  EXPECT_EQ(s->Cells(1, 2).GetFormula().AsWideString(), u"=A1*2");
  // Error cells hold error values, shown and given as formulas by their names.
  EXPECT_EQ(s->Cells(1, 3).GetValue().Type(), varError);
  EXPECT_EQ(s->Cells(1, 3).GetValue().ErrorCode(), 0x800A07FAu);
  EXPECT_EQ(s->Cells(2, 3).GetValue().ErrorCode(), 0x800A07D7u);
  EXPECT_EQ(s->Cells(1, 3).GetText(), u"#N/A");
  EXPECT_EQ(s->Range(u"C1:C2").GetFormula().GetElement(1).AsWideString().back(), u'!');
  // Hidden column C and row 2 measure nothing; their neighbours keep their room.
  EXPECT_EQ(s->Columns(Variant(3)).GetWidth(), 0);
  EXPECT_EQ(s->Columns(Variant(3)).GetColumnWidth().AsDouble(), 0);
  EXPECT_EQ(s->Rows(2).GetRowHeight().AsDouble(), 0);
  EXPECT_EQ(s->Range(u"A1:A3").GetHeight(), 30);
  EXPECT_TRUE(VarIsNull(s->Range(u"A1:A3").GetRowHeight()));
  EXPECT_GT(s->Columns(Variant(4)).GetWidth(), 0);
  EXPECT_EQ(s->Cells(1, 5).GetLeft(), s->Cells(1, 4).GetLeft() + s->Columns(Variant(4)).GetWidth());
  EXPECT_EQ(s->Cells(3, 1).GetTop(), 15);
  // Escaped literal characters of number formats show without their backslashes.
  EXPECT_EQ(s->Cells(1, 4).GetText(), u"2024-03-05 14:30:00");
  EXPECT_EQ(s->Cells(2, 4).GetText(), u"12.50 kg");
}

INSTANTIATE_TEST_SUITE_P(ExcelModel, TForeignSheet,
                         testing::Values("openpyxl-sheet.xlsx", "libreoffice-sheet.xlsx", "libreoffice-sheet.ods"));

TEST(ExcelModel, SizesBeyondTheSheetsLimitsAreClampedToThem) {
  auto excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
  TExcelWorksheet* s = excel->Workbooks().Open(DataFile("openpyxl-huge-sizes.xlsx"))->ActiveSheet();
  EXPECT_EQ(s->Columns(Variant(1)).GetColumnWidth().AsDouble(), xl::MaxColumnWidthChars);
  EXPECT_EQ(s->Rows(2).GetRowHeight().AsDouble(), xl::MaxRowHeight);
}

TEST(ExcelModel, EscapedLiteralsBecomeQuotedOnes) {
  EXPECT_EQ(QuoteEscapedLiterals(u"yyyy\\-mm\\-dd\\ h:mm:ss"), u"yyyy\"-\"mm\"-\"dd\" \"h:mm:ss");
  EXPECT_EQ(QuoteEscapedLiterals(u"0.00\\ \\k\\g"), u"0.00\" kg\"");
  // Inside quotes a backslash is an ordinary character; an escaped quote takes single quotes.
  EXPECT_EQ(QuoteEscapedLiterals(u"\"a\\b\"0\\\"\\"), u"\"a\\b\"0'\"'");
  EXPECT_FALSE(IsExcelDateFormat(u"0\\ \\d\\a\\y\\s"));
  EXPECT_EQ(ExcelShownText(Variant(3.0), u"0\\ \\d\\a\\y\\s"), u"3 days");
}

TEST(ExcelModel, LocaleTagsAndTextSectionsLeaveThePortableFormat) {
  EXPECT_EQ(PortableNumberFormat(u"[$-409]d\\-mmm\\-yy;@"), u"d\"-\"mmm\"-\"yy");
  EXPECT_EQ(PortableNumberFormat(u"#,##0.00\\ [$\u20ac-407]"), u"#,##0.00\" \"\"\u20ac\"");
  EXPECT_EQ(PortableNumberFormat(u"[$$-409]#,##0.00"), u"\"$\"#,##0.00");
  // Sections for numbers stay; colours and quoted semicolons are no tags or sections.
  EXPECT_EQ(PortableNumberFormat(u"0.00;[Red]-0.00;\"n;a\""), u"0.00;[Red]-0.00;\"n;a\"");
  EXPECT_EQ(PortableNumberFormat(u"@"), u"@");
  // The first section decides what a format shows; an elapsed time is a time.
  EXPECT_TRUE(IsExcelDateFormat(u"m/d/yyyy;@"));
  EXPECT_TRUE(IsExcelDateFormat(u"[$-409]h:mm\\ AM/PM;@"));
  EXPECT_TRUE(IsExcelDateFormat(u"[h]:mm:ss"));
  EXPECT_TRUE(IsExcelDateFormat(u"[Red]dd/mm/yyyy"));
  EXPECT_FALSE(IsExcelDateFormat(u"[Red]0.00"));
  EXPECT_FALSE(IsExcelDateFormat(u"0;\"day\""));
  EXPECT_EQ(ExcelShownText(Variant::FromDateTime(45356.6041666667), u"[$-409]d\\-mmm\\-yy;@"), u"5-Mar-24");
}

// Workbooks LibreOffice wrote, with the texts it shows for their cells (its CSV "as shown").
class TShownTexts : public testing::TestWithParam<const char*> {};

TEST_P(TShownTexts, EveryCellShowsWhatTheSpreadsheetProgramShows) {
  auto excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
  TExcelWorksheet* s = OpenSheet(excel, std::string("libreoffice-") + GetParam() + ".xlsx");
  const auto rows = ReadCsvTexts(DataFile(std::string("libreoffice-") + GetParam() + ".csv"));
  ASSERT_FALSE(rows.empty());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      EXPECT_EQ(WideToAnsi(s->Cells(static_cast<int>(r) + 1, static_cast<int>(c) + 1).GetText()), rows[r][c])
          << "row " << r + 1 << ", column " << c + 1 << ", format "
          << WideToAnsi(s->Cells(static_cast<int>(r) + 1, static_cast<int>(c) + 1).GetNumberFormat().AsWideString());
}

INSTANTIATE_TEST_SUITE_P(ExcelModel, TShownTexts, testing::Values("finish-times", "number-formats"));

TEST(ExcelModel, ThemeTintAndPaletteColoursAreTheColoursTheyName) {
  auto excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
  // LibreOffice wrote its copy with every colour as red, green and blue.
  TExcelWorksheet* resolved = OpenSheet(excel, "libreoffice-theme-colours.xlsx");
  for (const char* name : {"openpyxl-theme-colours.xlsx", "openpyxl-no-theme.xlsx"}) {
    TExcelWorksheet* s = OpenSheet(excel, name);
    for (int row : {1, 2, 4}) {
      const int fill = resolved->Cells(row, 1).Interior().GetColor().AsInteger();
      EXPECT_NE(fill, 0) << row;
      EXPECT_EQ(s->Cells(row, 1).Interior().GetColor().AsInteger(), fill) << name << " row " << row;
    }
    for (int row : {3, 5}) {
      const int font = resolved->Cells(row, 1).Font().GetColor().AsInteger();
      EXPECT_NE(font, 0) << row;
      EXPECT_EQ(s->Cells(row, 1).Font().GetColor().AsInteger(), font) << name << " row " << row;
    }
  }
}

TEST(ExcelModel, EscapedCharactersDecodeAndLookalikesEscape) {
  EXPECT_EQ(DecodeXlsxEscapes(u"a_x000D_b_x0009_c"), u"a\rb\tc");
  EXPECT_EQ(DecodeXlsxEscapes(u"_x005F_x0041_"), u"_x0041_");
  EXPECT_EQ(DecodeXlsxEscapes(u"_xD83C__xDFC3__x00e9_"), u"\U0001F3C3\u00E9");
  EXPECT_EQ(DecodeXlsxEscapes(u"_x41_ _xZZZZ_ _x0041"), u"_x41_ _xZZZZ_ _x0041");
  for (const WideString text : {u"_x0041_", u"_x005F_x0041_", u"a_x0041_x0042_b", u"_x_x0041__", u"plain"}) {
    EXPECT_EQ(DecodeXlsxEscapes(EscapeXlsxEscapeLookalikes(text)), text);
  }
  EXPECT_EQ(EscapeXlsxEscapeLookalikes(u"_x0041_"), u"_x005F_x0041_");
}

// Workbooks other programs wrote as the model holds them.
TEST(ExcelModel, ForeignWorkbookShapesAreReadAsTheOfficeProgramReadsThem) {
  auto excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
  // A chart sheet is no worksheet: the book holds the worksheet alone, which is active.
  TExcelWorkbook* charts = excel->Workbooks().Open(DataFile("openpyxl-chart-sheet.xlsx"));
  EXPECT_EQ(charts->SheetsCount(), 1);
  EXPECT_EQ(charts->ActiveSheet()->GetName(), "Data");
  EXPECT_EQ(OpenSheet(excel, "handmade-prefixes.xlsx")->Cells(1, 1).GetValue().AsWideString(), u"prefixed text");
  TExcelWorksheet* references = OpenSheet(excel, "handmade-no-references.xlsx");
  EXPECT_EQ(references->Cells(5, 3).GetValue().AsWideString(), u"C5");
  EXPECT_EQ(references->Cells(6, 1).GetValue().AsWideString(), u"A6");
  // Of two overlapping areas the first stays merged.
  const std::vector<TExcelArea> merges = OpenSheet(excel, "handmade-overlapping-merges.xlsx")->Data().Merges;
  EXPECT_EQ(merges, (std::vector<TExcelArea>{{1, 1, 2, 2}}));
  // LibreOffice's default width of 81 pixels, 10.86 characters; column B keeps its own.
  TExcelWorksheet* widths = OpenSheet(excel, "libreoffice-default-widths.xlsx");
  EXPECT_NEAR(widths->Columns(Variant(1)).GetColumnWidth().AsDouble(), 10.86, 0.01);
  EXPECT_NEAR(widths->Columns(Variant(3)).GetColumnWidth().AsDouble(), 10.86, 0.01);
  EXPECT_EQ(widths->Cells(1, 3).GetLeft(),
            widths->Columns(Variant(1)).GetWidth() + widths->Columns(Variant(2)).GetWidth());
}
