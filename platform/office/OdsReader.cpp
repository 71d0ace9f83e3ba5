// Reads an OpenDocument spreadsheet (.ods: a zip of XML parts) into a workbook: every table of
// its content part as a sheet (OdsTable.h), the styles of its styles and content parts, and from
// its settings part the sheet shown last and each sheet's frozen panes.
#include <cstring>
#include <string_view>

#include "platform/office/ExcelApplication.h"
#include "platform/office/OdsStyles.h"
#include "platform/office/OdsTable.h"
#include "platform/office/OleError.h"
#include "platform/office/WorkbookFile.h"
#include "platform/office/ZipFile.h"

namespace {
// A spreadsheet's content part takes some 155 bytes a cell, several times what an .xlsx sheet
// takes: a content part of as many cells as a workbook is read with (TOdsBudget) fits in this.
constexpr unsigned long long kMaxContentBytes = 768ULL * 1024 * 1024;
// The split mode of a view whose panes are frozen.
constexpr int kFrozenSplit = 2;

bool HasName(const pugi::xml_node& Node, const char* Name) {
  return std::strcmp(Node.attribute("config:name").value(), Name) == 0;
}

pugi::xml_node NamedChild(const pugi::xml_node& Parent, const char* Name) {
  for (pugi::xml_node child : Parent.children())
    if (HasName(child, Name)) return child;
  return {};
}

int ItemNumber(const pugi::xml_node& Entry, const char* Name) { return NamedChild(Entry, Name).text().as_int(); }

// The first view of the settings part: the table it shows, and per table its frozen panes.
void ReadView(const TZipFile& Zip, TExcelWorkbook& Book) {
  const pugi::xml_document settings = Zip.Xml("settings.xml", false);
  const pugi::xml_node view =
      NamedChild(NamedChild(settings.child("office:document-settings").child("office:settings"), "ooo:view-settings"),
                 "Views")
          .child("config:config-item-map-entry");
  for (pugi::xml_node table : NamedChild(view, "Tables").children("config:config-item-map-entry")) {
    const char* name = table.attribute("config:name").value();
    for (int i = 1; i <= Book.SheetsCount(); ++i) {
      TExcelSheetData& data = Book.Sheets(Variant(i))->Data();
      if (data.Name != name) continue;
      const bool columns = ItemNumber(table, "HorizontalSplitMode") == kFrozenSplit;
      const bool rows = ItemNumber(table, "VerticalSplitMode") == kFrozenSplit;
      data.FreezePanes = columns || rows;
      data.SplitColumn = columns ? std::clamp(ItemNumber(table, "HorizontalSplitPosition"), 0, xl::MaxCols) : 0;
      data.SplitRow = rows ? std::clamp(ItemNumber(table, "VerticalSplitPosition"), 0, xl::MaxRows) : 0;
    }
  }
  const std::string_view active = NamedChild(view, "ActiveTable").child_value();
  for (int i = 1; i <= Book.SheetsCount(); ++i)
    if (Book.Sheets(Variant(i))->Data().Name == active) Book.SetActiveSheetIndex(i - 1);
}

// A package whose parts are encrypted lists how in its manifest.
bool Encrypted(const TZipFile& Zip) {
  return Zip.Bytes("META-INF/manifest.xml", false).find("encryption-data") != std::string::npos;
}
}  // namespace

void ReadOdsFile(const AnsiString& FileName, TExcelWorkbook& Book) {
  const TZipFile zip(FileName, ".ods spreadsheet", kMaxContentBytes);
  if (Encrypted(zip))
    RaiseOleError("'" + FileName + "' is protected by a password: save it without one and import that file.");
  const pugi::xml_document content = zip.Xml("content.xml", true);
  const pugi::xml_document styles = zip.Xml("styles.xml", false);
  const pugi::xml_node spreadsheet =
      content.child("office:document-content").child("office:body").child("office:spreadsheet");
  if (!spreadsheet) zip.Malformed("it holds no spreadsheet");
  TOdsStyles formats(styles, content);
  TOdsBudget budget;
  Book.RemoveAllSheets();
  for (pugi::xml_node table : spreadsheet.children("table:table")) {
    TExcelWorksheet* sheet = Book.AddSheet(table.attribute("table:name").value());
    TOdsTableReader(zip, formats, budget, sheet->Data()).Read(table);
  }
  if (Book.SheetsCount() == 0) zip.Malformed("no sheets");
  ReadView(zip, Book);
}
