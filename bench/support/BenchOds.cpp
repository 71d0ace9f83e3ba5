/*
 * Writes an OpenDocument spreadsheet of a workbook's active sheet by hand. The workbook is opened
 * through the Excel.Application object, ContentOf turns the sheet's cells into content.xml, and a
 * zip holding a mimetype entry and content.xml is written to Ods. Rows and cells without data
 * become repeated empty elements, so the table spans xl::MaxRows by xl::MaxCols. A failed zip step
 * or an Exception makes it answer false.
 */
#include "bench/support/BenchOds.h"

#include <zip.h>

#include <cstdio>
#include <string>

#include "platform/office/ExcelApplication.h"
#include "platform/office/ExcelShownText.h"
#include "platform/office/XmlText.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextEncoding.h"

namespace {
// Ends inside the table name attribute, which ContentOf closes after the escaped sheet name. One
// column style, co1, and one row style, ro1, serve the whole table.
constexpr char kHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" office:version=\"1.3\">"
    "<office:automatic-styles><style:style style:name=\"co1\" style:family=\"table-column\">"
    "<style:table-column-properties style:column-width=\"0.8889in\"/></style:style>"
    "<style:style style:name=\"ro1\" style:family=\"table-row\"><style:table-row-properties "
    "style:row-height=\"0.178in\" style:use-optimal-row-height=\"true\"/></style:style></office:automatic-styles>"
    "<office:body><office:spreadsheet><table:table table:name=\"";

// Escapes <, & and " in the bytes XmlText gives. That is enough for text and for double-quoted
// attributes.
std::string Escaped(const WideString& Text) {
  std::string result;
  for (char c : XmlText(Text)) {
    if (c == '<')
      result += "&lt;";
    else if (c == '&')
      result += "&amp;";
    else if (c == '"')
      result += "&quot;";
    else
      result += c;
  }
  return result;
}

void AddCell(const TExcelCell& Cell, std::string& Xml) {
  // The text as the cell's number format shows it, written in every cell's paragraph.
  const std::string shown = Escaped(ExcelShownText(Cell.Value, Cell.Style->NumberFormat));
  // String variants become string cells. Every other type becomes a float cell carrying its value.
  if (Cell.Value.Type() == varOleStr || Cell.Value.Type() == varString) {
    Xml += "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"><text:p>" + shown +
           "</text:p></table:table-cell>";
  } else {
    // %.17g gives enough digits to read the double back exactly. Its longest form, such as
    // -1.2345678901234567e-308, is 24 characters, which fits in 32.
    constexpr int kRoom = 32;
    char value[kRoom];
    // The cell is written only if the value could be formatted.
    if (std::snprintf(value, sizeof value, "%.17g", Cell.Value.AsDouble()) < 0) return;
    Xml += std::string("<table:table-cell office:value-type=\"float\" office:value=\"") + value +
           "\" calcext:value-type=\"float\"><text:p>" + shown + "</text:p></table:table-cell>";
  }
}

// One element stands for Count empty cells, and Count of zero or less gives nothing. For example,
// 3 gives table-cell with number-columns-repeated="3".
std::string Empty(int Count, const char* Element) {
  return Count <= 0
             ? std::string()
             : std::string("<table:") + Element + " table:number-columns-repeated=\"" + std::to_string(Count) + "\"/>";
}

std::string ContentOf(const TExcelSheetData& Sheet) {
  // The sheet name is converted from ANSI to wide text before it is escaped into the attribute.
  std::string xml = kHead + Escaped(AnsiToWide(Sheet.Name)) + "\">" +
                    "<table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"16384\"/>";
  // row is the first 1-based row not yet written.
  int row = 1;
  auto cell = Sheet.Cells.begin();
  while (cell != Sheet.Cells.end()) {
    // Relies on Sheet.Cells coming in row order, and in column order within a row.
    const int r = cell->Key.first;
    // Rows skipped before r become one repeated row of empty cells. For example, after row 1, r =
    // 4 writes rows 2 and 3 with number-rows-repeated="2".
    if (r > row)
      xml += "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\"" + std::to_string(r - row) +
             "\">" + Empty(xl::MaxCols, "table-cell") + "</table:table-row>";
    xml += "<table:table-row table:style-name=\"ro1\">";
    int col = 1;
    for (; cell != Sheet.Cells.end() && cell->Key.first == r; ++cell) {
      // Fills the gap before this cell. For example, col 2 and a cell in column 5 give 3 empty
      // cells.
      xml += Empty(cell->Key.second - col, "table-cell");
      AddCell(cell->Cell, xml);
      col = cell->Key.second + 1;
    }
    // Pads the row out to xl::MaxCols. A cell in the last column leaves nothing to pad.
    xml += Empty(xl::MaxCols - col + 1, "table-cell") + "</table:table-row>";
    row = r + 1;
  }
  // Every row after the last written one, up to xl::MaxRows, becomes one repeated empty row.
  xml += "<table:table-row table:style-name=\"ro1\" table:number-rows-repeated=\"" +
         std::to_string(xl::MaxRows - row + 1) + "\">" + Empty(xl::MaxCols, "table-cell") +
         "</table:table-row></table:table></office:spreadsheet></office:body></office:document-content>";
  return xml;
}
}  // namespace

bool WriteOdsOfWorkbook(const AnsiString& Xlsx, const AnsiString& Ods) {
  try {
    auto excel = std::dynamic_pointer_cast<TExcelApplication>(CreateOleObject("Excel.Application"));
    const std::string content = ContentOf(excel->Workbooks().Open(Xlsx)->ActiveSheet()->Data());
    const std::string mimetype = "application/vnd.oasis.opendocument.spreadsheet";
    int error = 0;
    // ZIP_TRUNCATE empties any file already at Ods.
    zip_t* zip = zip_open(Ods.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return false;
    bool added = true;
    // mimetype is added before content.xml, as OpenDocument packages expect it first.
    for (const auto& [name, bytes] : {std::pair{"mimetype", &mimetype}, std::pair{"content.xml", &content}}) {
      // With freep 0, libzip does not free the buffers. It reads them at zip_close, while both
      // strings are still alive.
      zip_source_t* source = zip_source_buffer(zip, bytes->data(), bytes->size(), 0);
      added = added && source && zip_file_add(zip, name, source, ZIP_FL_OVERWRITE) >= 0;
    }
    if (!added) {
      // Closes without writing anything.
      zip_discard(zip);
      return false;
    }
    // The archive is written only here, so its result decides the answer.
    return zip_close(zip) == 0;
  } catch (const Exception&) {
    return false;
  }
}
