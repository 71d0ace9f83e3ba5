// Workbooks of the other kinds a spreadsheet program saves: OpenDocument spreadsheets and the
// older binary workbooks, told apart by their content, and what hostile files of those kinds get.
#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <map>

#include "grid/exchange/ScratchFolder.h"
#include "platform/office/ExcelApplication.h"
#include "platform/office/OdsFormula.h"
#include "platform/office/OleError.h"
#include "platform/office/WorkbookFile.h"
#include "platform/system/TextEncoding.h"

namespace {
// KP_TEST_DATA is the test data root; workbook samples sit in its "excel" folder.
std::string DataFile(const std::string& Name) { return std::string(KP_TEST_DATA) + "/excel/" + Name; }

using TParts = std::map<std::string, std::string>;

// Writes each part as a zip entry in the map's key order, truncating any earlier file of that
// name. zip_source_buffer is given a freep of 0, so libzip does not own the bytes and reads them
// at zip_close. Parts must therefore stay alive until then, which the const reference ensures.
// Each ASSERT returns early from this void helper on failure.
void WriteZip(const std::string& File, const TParts& Parts) {
  int error = 0;
  zip_t* zip = zip_open(File.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, bytes] : Parts) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    ASSERT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

// A spreadsheet of one table "T" whose body is Rows, with the automatic styles given.
TParts Spreadsheet(const std::string& Rows, const std::string& Styles = "") {
  // Rows and Styles are spliced in unescaped, so a caller can close table "T" and open another
  // table, as the active-sheet test does.
  return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
          {"content.xml",
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
           " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
           " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
           " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
           " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
           " xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\">"
           "<office:automatic-styles>" +
               Styles + "</office:automatic-styles><office:body><office:spreadsheet><table:table table:name=\"T\">" +
               Rows + "</table:table></office:spreadsheet></office:body></office:document-content>"}};
}

// gtest constructs the fixture anew for each test, so each test gets its own scratch folder and
// application object.
class TWorkbookFiles : public testing::Test {
 protected:
  // Returns the sheet that is active once the workbook has been opened.
  TExcelWorksheet* Open(const std::string& File) { return FExcel->Workbooks().Open(File)->ActiveSheet(); }
  // Every call writes to the same "book.ods", and ZIP_TRUNCATE replaces the previous contents.
  TExcelWorksheet* OpenParts(const TParts& Parts) {
    const std::string file = FFolder.File("book.ods");
    WriteZip(file, Parts);
    return Open(file);
  }
  // The message a file is refused with; empty when it is read.
  std::string Refusal(const std::string& File) {
    // Only EOleError is turned into a message; any other exception escapes and fails the test.
    try {
      FExcel->Workbooks().Open(File);
    } catch (const EOleError& e) {
      return e.Message;
    }
    return "";
  }
  std::string PartsRefusal(const TParts& Parts) {
    const std::string file = FFolder.File("book.ods");
    WriteZip(file, Parts);
    return Refusal(file);
  }

  TScratchFolder FFolder;
  std::shared_ptr<TExcelApplication> FExcel =
      std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
};
}  // namespace

// Each case pairs an OpenDocument formula with its A1 form. Brackets and the leading "." of a
// reference on the same sheet are dropped, ";" becomes ",", and "Sheet." becomes "Sheet!". Quoted
// sheet names keep their quotes and doubled apostrophes, and text inside string literals is left
// alone. The prefixes "of:", "msoxl:", "oooc:" and no prefix are all accepted; any other prefix
// yields an empty result.
TEST(OdsFormula, BecomesTheA1FormOfTheSheetModel) {
  const struct {
    const char16_t* Ods;
    const char16_t* A1;
  } cases[] = {
      {u"of:=[.A1]*2", u"=A1*2"},
      {u"of:=SUM([.A1:.A2];2.5)", u"=SUM(A1:A2,2.5)"},
      {u"of:=[$.$B$2]+[.C3]", u"=$B$2+C3"},
      {u"of:=[Sales.B2]", u"=Sales!B2"},
      {u"of:=['Other sheet'.B2:.C3]", u"='Other sheet'!B2:C3"},
      {u"of:=[$'It''s'.A1]", u"='It''s'!A1"},
      {u"of:=IF([.A1]>0;\"a;[b]\";\"c\")", u"=IF(A1>0,\"a;[b]\",\"c\")"},
      {u"of:=#N/A", u"=#N/A"},
      {u"msoxl:=SUM(A1,B1)", u"=SUM(A1,B1)"},
      {u"oooc:=[.A1]", u"=A1"},
      {u"=[.A1]", u"=A1"},
      // Another syntax, a reference never closed, no formula at all.
      {u"xyz:=1", u""},
      {u"of:=[.A1", u""},
      {u"of:", u""},
  };
  // Each failure message names the source formula, converted to narrow text.
  for (const auto& c : cases) EXPECT_EQ(OdsFormulaToA1(c.Ods), c.A1) << WideToAnsi(c.Ods);
}

TEST_F(TWorkbookFiles, AreReadAsWhatTheyHoldWhateverTheirNames) {
  const std::pair<const char*, TWorkbookKind> kinds[] = {{"libreoffice-entries.ods", TWorkbookKind::wkOds},
                                                         {"libreoffice-entries.xls", TWorkbookKind::wkXls},
                                                         {"libreoffice-entries.xlsx", TWorkbookKind::wkXlsx}};
  // Each sample is copied under a name ending ".wrong.xlsx", so only its content can tell its
  // kind. It must then open with its sheet name, text and date cell intact.
  for (const auto& [name, kind] : kinds) {
    // Saved under the name of another kind.
    const std::string misnamed =
        FFolder.Write(std::string("entries-") + name + ".wrong.xlsx", TScratchFolder::Read(DataFile(name)));
    EXPECT_EQ(WorkbookKindOf(misnamed), kind) << name;
    TExcelWorksheet* sheet = Open(misnamed);
    EXPECT_EQ(sheet->GetName(), "Entries") << name;
    EXPECT_EQ(sheet->Cells(3, 1).GetText(), u"Ada Lee") << name;
    EXPECT_EQ(sheet->Cells(3, 3).GetValue().Type(), varDate) << name;
  }
}

TEST_F(TWorkbookFiles, EveryRefusalSaysWhatIsWrong) {
  // Plain text with a workbook name must be refused as no workbook at all.
  const std::string text = FFolder.Write("notes.xlsx", "just some notes");
  EXPECT_NE(Refusal(text).find("is no workbook"), std::string::npos) << Refusal(text);
  // Only the first 4000 bytes of a valid .ods are kept, so the zip is cut short.
  const std::string cut =
      FFolder.Write("cut.ods", TScratchFolder::Read(DataFile("libreoffice-entries.ods")).substr(0, 4000));
  EXPECT_NE(Refusal(cut).find("not a valid"), std::string::npos) << Refusal(cut);
  // The first 2000 bytes of a valid .xls give a truncated compound file.
  const std::string cutXls =
      FFolder.Write("cut.xls", TScratchFolder::Read(DataFile("libreoffice-entries.xls")).substr(0, 2000));
  EXPECT_NE(Refusal(cutXls).find("cannot be read as an .xls workbook"), std::string::npos) << Refusal(cutXls);
  // A compound file the fuzzer made, which sends the library that reads .xls files past its own
  // buffer: the child process that reads it ends, the program goes on.
  const std::string broken = DataFile("fuzzed-library-overread.xls");
  // The refusal must still carry a message rather than end the test process.
  EXPECT_NE(Refusal(broken).find("the file is damaged"), std::string::npos) << Refusal(broken);
  TParts document = Spreadsheet("");
  // A valid package whose mimetype names a text document is refused, and the message quotes that
  // type.
  document["mimetype"] = "application/vnd.oasis.opendocument.text";
  EXPECT_NE(PartsRefusal(document).find("OpenDocument file of another kind (application/vnd.oasis.opendocument.text)"),
            std::string::npos)
      << PartsRefusal(document);
  TParts locked = Spreadsheet("");
  // A manifest entry carrying encryption-data marks the package as password protected.
  locked["META-INF/manifest.xml"] =
      "<manifest:manifest><manifest:file-entry><manifest:encryption-data/>"
      "</manifest:file-entry></manifest:manifest>";
  EXPECT_NE(PartsRefusal(locked).find("protected by a password"), std::string::npos) << PartsRefusal(locked);
  TParts noTable = Spreadsheet("");
  // The content part has a root element but no spreadsheet body.
  noTable["content.xml"] = "<office:document-content/>";
  EXPECT_NE(PartsRefusal(noTable).find("holds no spreadsheet"), std::string::npos) << PartsRefusal(noTable);
}

TEST_F(TWorkbookFiles, AnEmptyTableIsAnEmptySheet) {
  TExcelWorksheet* sheet = OpenParts(Spreadsheet(""));
  // A table with no rows still yields a sheet whose used range is just A1.
  EXPECT_EQ(sheet->UsedRange().Address(false, false), u"A1");
  EXPECT_TRUE(VarIsEmpty(sheet->Cells(1, 1).GetValue()));
}

// Runs of empty rows and columns as a spreadsheet program writes them up to the sheet's edge cost
// nothing; a run that repeats content over more cells than a sheet is read with is refused.
TEST_F(TWorkbookFiles, RepeatedRowsAndColumnsAreExpandedOnlyWhereTheyHoldSomething) {
  // One value cell plus 16383 empty cells fill a row of 16384 columns. The following 1048575 empty
  // rows bring the total to 1048576 rows.
  const std::string emptyEdge =
      "<table:table-column table:number-columns-repeated=\"16384\"/>"
      "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1\"/>"
      "<table:table-cell table:number-columns-repeated=\"16383\"/></table:table-row>"
      "<table:table-row table:number-rows-repeated=\"1048575\"><table:table-cell "
      "table:number-columns-repeated=\"16384\"/></table:table-row>";
  const auto start = std::chrono::steady_clock::now();
  TExcelWorksheet* sheet = OpenParts(Spreadsheet(emptyEdge));
  // The five-second bound shows the empty runs are not expanded cell by cell.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(sheet->UsedRange().Address(false, false), u"A1");
  // A few repeated cells with content are each a cell.
  sheet =
      OpenParts(Spreadsheet("<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
                            "table:number-columns-repeated=\"2\" office:value-type=\"string\"><text:p>x</text:p>"
                            "</table:table-cell></table:table-row>"));
  // Three repeated rows of two repeated "x" cells give six cells, A1 through B3.
  EXPECT_EQ(sheet->UsedRange().Address(false, false), u"A1:B3");
  EXPECT_EQ(sheet->Cells(3, 2).GetText(), u"x");
  // 1048576 rows of 16384 value cells each would have to be expanded, so the file is refused.
  const std::string everywhere =
      "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
      "table:number-columns-repeated=\"16384\" office:value-type=\"float\" "
      "office:value=\"1\"/></table:table-row>";
  EXPECT_NE(PartsRefusal(Spreadsheet(everywhere)).find("more cells than a workbook is read with"), std::string::npos);
  // The same run with each cell spanning two columns is refused for its count of merged areas.
  const std::string merges =
      "<table:table-row table:number-rows-repeated=\"1048576\"><table:table-cell "
      "table:number-columns-repeated=\"16384\" table:number-columns-spanned=\"2\"/>"
      "</table:table-row>";
  EXPECT_NE(PartsRefusal(Spreadsheet(merges)).find("more merged areas"), std::string::npos);
}

TEST_F(TWorkbookFiles, NestingAndRunsOfSpacesAreBounded) {
  std::string groups;
  // 100000 nested row groups must be refused rather than read.
  for (int i = 0; i < 100000; ++i) groups += "<table:table-row-group>";
  for (int i = 0; i < 100000; ++i) groups += "</table:table-row-group>";
  EXPECT_NE(PartsRefusal(Spreadsheet(groups)).find("nest too deeply"), std::string::npos);
  std::string spans = "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>";
  // 100000 nested spans inside one paragraph are refused with a separate message.
  for (int i = 0; i < 100000; ++i) spans += "<text:span>";
  for (int i = 0; i < 100000; ++i) spans += "</text:span>";
  spans += "</text:p></table:table-cell></table:table-row>";
  EXPECT_NE(PartsRefusal(Spreadsheet(spans)).find("nests its parts too deeply"), std::string::npos);
  TExcelWorksheet* sheet = OpenParts(Spreadsheet(
      "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>a<text:s text:c=\"2000000000\"/>b"
      "</text:p></table:table-cell></table:table-row>"));
  // The space run of two billion is bounded, so the text is "a", 32767 spaces and "b": 32767 + 2
  // characters.
  EXPECT_EQ(sheet->Cells(1, 1).GetValue().AsWideString().size(), 32767U + 2);
  // Styles that inherit from each other in a ring end.
  sheet =
      OpenParts(Spreadsheet("<table:table-row><table:table-cell table:style-name=\"a\" office:value-type=\"float\" "
                            "office:value=\"2\"/></table:table-row>",
                            "<style:style style:name=\"a\" style:family=\"table-cell\" style:parent-style-name=\"b\"/>"
                            "<style:style style:name=\"b\" style:family=\"table-cell\" style:parent-style-name=\"a\">"
                            "<style:text-properties fo:font-weight=\"bold\"/></style:style>"));
  EXPECT_EQ(sheet->Cells(1, 1).GetValue().AsDouble(), 2);
  EXPECT_TRUE(sheet->Cells(1, 1).Font().GetBold().AsBoolean());
}

TEST_F(TWorkbookFiles, EntitiesAreNotExpanded) {
  TParts parts = Spreadsheet(
      "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>&a9;</text:p>"
      "</table:table-cell></table:table-row>");
  // The DOCTYPE declares entities a0 to a9, and the cell's text refers to a9.
  std::string doctype = "<!DOCTYPE d [<!ENTITY a0 \"aaaaaaaaaa\">";
  for (int i = 1; i <= 9; ++i) doctype += "<!ENTITY a" + std::to_string(i) + " \"" + std::string(10, '&') + "\">";
  // The DOCTYPE goes in just before the root element, after the XML declaration.
  parts["content.xml"].insert(parts["content.xml"].find("<office:document-content"), doctype + "]>");
  const std::string message = PartsRefusal(parts);
  // The test accepts either outcome: a refusal, or a read cell whose text stays under 100
  // characters.
  if (message.empty()) {
    TExcelWorksheet* sheet = OpenParts(parts);
    EXPECT_LT(sheet->Cells(1, 1).GetValue().AsWideString().size(), 100U);
  }
}

// The library that reads the older binary workbooks makes room for every position a sheet
// declares: a declaration of more positions than a sheet is read with is refused before.
TEST_F(TWorkbookFiles, AnXlsDeclaringHugeSheetsIsRefusedBeforeItIsRead) {
  std::string bytes = TScratchFolder::Read(DataFile("libreoffice-entries.xls"));
  // The dimensions record: type 0x0200, 14 bytes: first row, last row + 1 (4 bytes each), first
  // column, last column + 1 (2 bytes each), reserved.
  const std::string record("\x00\x02\x0E\x00", 4);
  // The first match of the record's header is taken as the dimensions record.
  const size_t at = bytes.find(record);
  ASSERT_NE(at, std::string::npos);
  const std::string huge("\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x01", 12);
  // The 12 bytes after the 4-byte header are the row and column bounds; the 2 reserved bytes stay
  // untouched.
  bytes.replace(at + 4, huge.size(), huge);
  const std::string message = Refusal(FFolder.Write("huge.xls", bytes));
  // The message must name the cell limit that the declared size exceeds.
  EXPECT_NE(message.find("declare more than 4000000 cells"), std::string::npos) << message;
}

// Each data style of an OpenDocument spreadsheet becomes the format that shows its value as the
// spreadsheet program does.
TEST_F(TWorkbookFiles, DataStylesBecomeNumberFormats) {
  const struct {
    const char* Style;  // the data style's element, named N
    const char* Cell;   // the cell's value attributes
    const char16_t* Format;
    const char16_t* Shown;
  } cases[] = {
      {"<number:number-style style:name=\"N\"><number:number number:decimal-places=\"2\" "
       "number:min-decimal-places=\"2\" number:min-integer-digits=\"1\" "
       "number:grouping=\"true\"/></number:number-style>",
       "office:value-type=\"float\" office:value=\"1234.5\"", u"#,##0.00", u"1,234.50"},
      {"<number:percentage-style style:name=\"N\"><number:number number:decimal-places=\"1\" "
       "number:min-decimal-places=\"1\" number:min-integer-digits=\"1\"/><number:text>%</number:text>"
       "</number:percentage-style>",
       "office:value-type=\"percentage\" office:value=\"0.256\"", u"0.0%", u"25.6%"},
      {"<number:date-style style:name=\"N\"><number:year number:style=\"long\"/><number:text>-</number:text>"
       "<number:month number:style=\"long\"/><number:text>-</number:text><number:day number:style=\"long\"/>"
       "</number:date-style>",
       "office:value-type=\"date\" office:date-value=\"2024-03-05\"", u"yyyy\"-\"mm\"-\"dd", u"2024-03-05"},
      {"<number:date-style style:name=\"N\"><number:day/><number:text>-</number:text><number:month "
       "number:textual=\"true\"/><number:text>-</number:text><number:year/></number:date-style>",
       "office:value-type=\"date\" office:date-value=\"2024-03-05\"", u"d\"-\"mmm\"-\"yy", u"5-Mar-24"},
      {"<number:time-style style:name=\"N\" number:truncate-on-overflow=\"false\"><number:hours/>"
       "<number:text>:</number:text><number:minutes number:style=\"long\"/><number:text>:</number:text>"
       "<number:seconds number:style=\"long\"/></number:time-style>",
       "office:value-type=\"time\" office:time-value=\"PT26H03M04S\"", u"[h]\":\"mm\":\"ss", u"26:03:04"},
      {"<number:time-style style:name=\"N\"><number:hours/><number:text>:</number:text><number:minutes "
       "number:style=\"long\"/><number:text> </number:text><number:am-pm/></number:time-style>",
       "office:value-type=\"time\" office:time-value=\"PT14H30M00S\"", u"h\":\"mm\" \"AM/PM", u"2:30 PM"},
      {"<number:currency-style style:name=\"NP\"><number:currency-symbol>$</number:currency-symbol>"
       "<number:number number:decimal-places=\"2\" number:min-integer-digits=\"1\" number:grouping=\"true\"/>"
       "</number:currency-style><number:currency-style style:name=\"N\"><style:text-properties fo:color=\"#ff0000\"/>"
       "<number:text>-</number:text><number:currency-symbol>$</number:currency-symbol><number:number "
       "number:decimal-places=\"2\" number:min-integer-digits=\"1\" number:grouping=\"true\"/>"
       "<style:map style:condition=\"value()&gt;=0\" style:apply-style-name=\"NP\"/></number:currency-style>",
       "office:value-type=\"currency\" office:value=\"-1234.5\"", u"\"$\"#,##0.00;[Red]\"-\"\"$\"#,##0.00",
       u"-$1,234.50"},
      {"<number:number-style style:name=\"N\"><number:scientific-number number:decimal-places=\"2\" "
       "number:min-integer-digits=\"1\" number:min-exponent-digits=\"2\"/></number:number-style>",
       "office:value-type=\"float\" office:value=\"1234567.891\"", u"0.00E+00", u"1.23E+06"},
      {"<number:text-style style:name=\"N\"><number:text-content/></number:text-style>",
       "office:value-type=\"string\"><text:p>007</text:p></table:table-cell><table:table-cell", u"@", u"007"},
  };
  // Each case reopens "book.ods", overwritten with that case's parts.
  for (const auto& c : cases) {
    TExcelWorksheet* sheet = OpenParts(Spreadsheet(
        std::string("<table:table-row><table:table-cell table:style-name=\"c\" ") + c.Cell + "/></table:table-row>",
        std::string(c.Style) +
            "<style:style style:name=\"c\" style:family=\"table-cell\" style:data-style-name=\"N\"/>"));
    EXPECT_EQ(sheet->Cells(1, 1).GetNumberFormat().AsWideString(), c.Format) << c.Style;
    EXPECT_EQ(sheet->Cells(1, 1).GetText(), c.Shown) << c.Style;
  }
}

// The settings part names the table shown last and each table's frozen panes.
TEST_F(TWorkbookFiles, TheSheetShownLastIsActiveWithItsFrozenPanes) {
  // The Rows text closes table "T" and opens a second table, "Second", holding 2.
  TParts parts = Spreadsheet(
      "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1\"/>"
      "</table:table-row></table:table><table:table table:name=\"Second\"><table:table-row>"
      "<table:table-cell office:value-type=\"float\" office:value=\"2\"/></table:table-row>");
  // ActiveTable names "Second", and the split modes and positions in that table's entry freeze its
  // panes.
  parts["settings.xml"] =
      "<office:document-settings xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\"><office:settings>"
      "<config:config-item-set config:name=\"ooo:view-settings\"><config:config-item-map-indexed config:name=\"Views\">"
      "<config:config-item-map-entry><config:config-item config:name=\"ActiveTable\" config:type=\"string\">Second"
      "</config:config-item><config:config-item-map-named config:name=\"Tables\">"
      "<config:config-item-map-entry config:name=\"Second\">"
      "<config:config-item config:name=\"HorizontalSplitMode\" config:type=\"short\">2</config:config-item>"
      "<config:config-item config:name=\"HorizontalSplitPosition\" config:type=\"int\">1</config:config-item>"
      "<config:config-item config:name=\"VerticalSplitMode\" config:type=\"short\">2</config:config-item>"
      "<config:config-item config:name=\"VerticalSplitPosition\" config:type=\"int\">3</config:config-item>"
      "</config:config-item-map-entry></config:config-item-map-named></config:config-item-map-entry>"
      "</config:config-item-map-indexed></config:config-item-set></office:settings></office:document-settings>";
  TExcelWorksheet* sheet = OpenParts(parts);
  EXPECT_EQ(sheet->GetName(), "Second");
  EXPECT_EQ(sheet->Cells(1, 1).GetValue().AsDouble(), 2);
  EXPECT_TRUE(sheet->Data().FreezePanes);
  // HorizontalSplitPosition 1 gives SplitColumn 1, and VerticalSplitPosition 3 gives SplitRow 3.
  EXPECT_EQ(sheet->Data().SplitColumn, 1);
  EXPECT_EQ(sheet->Data().SplitRow, 3);
  // "T" can still be reached by name, and index 1 is the first table, which has no frozen panes.
  EXPECT_EQ(sheet->GetBook()->Sheets(Variant(AnsiString("T")))->Cells(1, 1).GetValue().AsDouble(), 1);
  EXPECT_FALSE(sheet->GetBook()->Sheets(Variant(1))->Data().FreezePanes);
}
