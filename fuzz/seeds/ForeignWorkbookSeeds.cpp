// Seeds of the formats the program reads but does not write: the parts of OpenDocument
// spreadsheets and whole older binary workbooks, as LibreOffice wrote them for the tests.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/seeds/SeedWriter.h"
#include "fuzz/support/WorkbookInput.h"

namespace {
// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
AnsiString FileBytes(const AnsiString& Path) {
  std::ifstream file(Path, std::ios::binary);
  return AnsiString(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Each of the two LibreOffice spreadsheets gives one seed per part: a first byte holding the
// part's number, which the ods harness maps back through OdsPartOf, followed by that part's XML.
// All parts also feed the dictionary.
void WriteOdsSeeds(TSeedWriter& Seeds) {
  std::vector<AnsiString> xml;
  for (const char* name : {"libreoffice-entries", "libreoffice-sheet"}) {
    const TZipEntries parts = ReadZipEntries(ForeignWorkbookFile(AnsiString(name) + ".ods"));
    for (uint8_t part = 0; part < kOdsParts; ++part) {
      // at throws when a spreadsheet lacks a listed part, so a part is never skipped without
      // notice.
      const AnsiString& bytes = parts.at(OdsPartName(OdsPartOf(part)));
      // The seed is named after the spreadsheet and the stem of the part's path.
      Seeds.Add("ods_fuzzer",
                AnsiString(name) + "-" + std::filesystem::path(OdsPartName(OdsPartOf(part))).stem().string(),
                AnsiString(1, static_cast<char>(part)) + bytes);
      xml.push_back(bytes);
    }
  }
  // Beside the words taken from the collected XML, the dictionary gets the repeat, span and
  // value-type attributes, a space run and a formula reference.
  Seeds.AddFile("ods.dict", XmlDictionary(xml, {"table:number-rows-repeated=\"", "table:number-columns-repeated=\"",
                                                "table:number-rows-spanned=\"", "table:number-columns-spanned=\"",
                                                "office:value-type=\"time\"", "office:value-type=\"boolean\"",
                                                "office:value-type=\"currency\"", "<text:s text:c=\"", "of:=[.A1]"}));
}

// The whole .xls files go in unchanged, with no leading byte, since the xls harness takes its
// input as the file itself.
void WriteXlsSeeds(TSeedWriter& Seeds) {
  for (const char* name : {"libreoffice-entries.xls", "libreoffice-sheet.xls"})
    Seeds.Add("xls_fuzzer", name, FileBytes(ForeignWorkbookFile(name)));
}
}  // namespace

void WriteForeignWorkbookSeeds(TSeedWriter& Seeds) {
  WriteOdsSeeds(Seeds);
  WriteXlsSeeds(Seeds);
}
