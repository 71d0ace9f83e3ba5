// Seeds the grid's own writers make: settings text, CSV and tab text, the clipboard cell stream
// and .xlsx workbooks (whole, and their XML parts), each from grids a user could have built.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "fuzz/seeds/SeedWriter.h"
#include "fuzz/support/DelimitedInput.h"
#include "fuzz/support/SampleGrid.h"
#include "fuzz/support/WorkbookInput.h"
#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixClipboardText.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixPrintSettings.h"
#include "grid/exchange/text/DelimitedText.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Clipboard.h"
#include "platform/system/Exceptions.h"

namespace {

// A print footer distance other than none.
constexpr double kFooterDistance = 0.25;

AnsiString FileBytes(const std::filesystem::path& Path) {
  std::ifstream file(Path, std::ios::binary);
  return AnsiString(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A plain grid as a list shows it: fixed heading row, texts, a sort indicator, print texts.
void FillListGrid(TTabrix& Grid) {
  Grid.SetColCount(4);
  Grid.SetRowCount(5);
  Grid.SetFixedRows(1);
  const char* const texts[5][4] = {{"", "Name", "Bib", "Time"},
                                   {"1", "Ann Lee", "101", "22:10"},
                                   {"2", "Kim", "102", "21:00"},
                                   {"3", "Tom, Jo", "", "1:02:03"},
                                   {"4", "\"Raj\"", "104", ""}};
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 4; ++col) Grid.GetCells(col, row)->SetValue(Variant(AnsiString(texts[row][col])));
  }
  Grid.SetSortColumn(2);
  Grid.SetSortIndicator(true);
  Grid.GetPrintHeader()->GetLines()->Add("Results");
  Grid.GetPrintFooter()->SetDistance(kFooterDistance);
}

// A grid in rich-text mode whose cells hold rich text.
void FillRichTextGrid(TTabrix& Grid) {
  Grid.SetRTFMode(true);
  Grid.GetCells(1, 1)->SetValue(Variant(AnsiString("{\\rtf1 {\\b Bold} and {\\i italic}\\par next}")));
  Grid.GetCells(2, 1)->SetValue(Variant(AnsiString("plain")));
}

using TGridFiller = void (*)(TTabrix&);
const std::pair<const char*, TGridFiller> kGrids[] = {
    {"empty", [](TTabrix&) {}}, {"list", FillListGrid}, {"sample", FillSampleGrid}, {"rich-text", FillRichTextGrid}};

void WriteSettings(TSeedWriter& Seeds) {
  for (const auto& [name, fill] : kGrids) {
    TTabrix grid(nullptr);
    fill(grid);
    TStringList lines;
    grid.SaveToIniStrings(&lines);
    Seeds.Add("settings_fuzzer", name, lines.GetText());
  }
  // A hand edit that moved a section header into "[Grid]", so that the counts fall into "[Unions]"
  // and a cell lies beyond the counts left.
  Seeds.Add("settings_fuzzer", "moved-header",
            "[Grid]\r\nAbout=v3.4.3.11\r\n[Unions]\r\nAbsoluteColCount=8\r\n[Value]\r\n1 1=0037\r\n7 1=0038\r\n");
  // Texts of the old layout (no version) with counts a grid holds only sparsely, and beyond what it
  // holds.
  Seeds.Add("settings_fuzzer", "old-layout-many-cells",
            "[Grid]\r\nColCount=100000\r\nRowCount=100000\r\n[99999 99999]\r\n0=last\r\n[1 1]\r\n0==A1\r\n");
  Seeds.Add("settings_fuzzer", "old-layout-huge-count", "[Grid]\r\nColCount=2000000000\r\n[1 1]\r\n0=one\r\n");
}

void WriteDelimited(TSeedWriter& Seeds, const std::filesystem::path& Folder) {
  for (const auto& [name, fill] : kGrids) {
    TTabrix grid(nullptr);
    fill(grid);
    for (int mode : {kDelimitedCSV, kDelimitedTab}) {
      const std::filesystem::path file = Folder / (AnsiString(name) + (mode == kDelimitedCSV ? ".csv" : ".txt"));
      grid.DoSaveToASCII(mode, file.string());
      TDelimitedLoad load;
      load.Mode = mode;
      load.SpreadsheetHeaders = grid.GetSpreadsheetHeaders() != 0;
      load.Col = mode;
      Seeds.Add("delimited_text_fuzzer", file.filename().string(),
                AnsiString(1, static_cast<char>(DelimitedLoadByte(load))) + FileBytes(file));
    }
  }
}

AnsiString ClipboardCells() {
  const std::vector<uint8_t> bytes = Clipboard()->GetBuffer(TabrixCellsClipboardFormat());
  return AnsiString(bytes.begin(), bytes.end());
}

// The clipboard's text as the grid wrote it, and as a program on a Linux desktop writes the same
// rows: LF for every CR LF, and one after the last row.
void AddClipboardText(TSeedWriter& Seeds, const AnsiString& Name) {
  const AnsiString text = Clipboard()->GetAsText();
  Seeds.Add("clipboard_text_fuzzer", Name, text);
  AnsiString lines;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') lines += text[i];
  }
  Seeds.Add("clipboard_text_fuzzer", Name + "-lf", lines + "\n");
}

void WriteClipboard(TSeedWriter& Seeds) {
  TTabrix grid(nullptr);
  FillSampleGrid(grid);
  grid.CopyToClipboard();
  Seeds.Add("clipboard_cells_fuzzer", "whole-grid", ClipboardCells());
  AddClipboardText(Seeds, "whole-grid");
  const TGridRect ranges[] = {{1, 1, 3, 2}, {3, 3, 5, 5}, {1, 4, 2, 6}};
  for (size_t i = 0; i < std::size(ranges); ++i) {
    grid.SetSelection(ranges[i].Left, ranges[i].Top, ranges[i].Right, ranges[i].Bottom);
    grid.GetSelectionObject()->CopyToClipboard();
    Seeds.Add("clipboard_cells_fuzzer", "range-" + std::to_string(i), ClipboardCells());
    AddClipboardText(Seeds, "range-" + std::to_string(i));
  }
  TTabrix list(nullptr);
  FillListGrid(list);
  list.CopyToClipboard();
  AddClipboardText(Seeds, "list");
  for (const TGridCoord& place : {TGridCoord{1, 3}, TGridCoord{2, 5}, TGridCoord{4, 3}, TGridCoord{2, 2}}) {
    grid.GetCells(place.X, place.Y)->CopyToClipboard();
    Seeds.Add("clipboard_cells_fuzzer", "cell-" + std::to_string(place.X) + "-" + std::to_string(place.Y),
              ClipboardCells());
  }
}

// The cell and formula types the reader tells apart, beside the names the parts use.
AnsiString XlsxDictionary(const TZipEntries& Parts) {
  std::vector<AnsiString> xml;
  for (uint8_t part = 0; part < kWorkbookParts; ++part) xml.push_back(Parts.at(WorkbookPartName(WorkbookPartOf(part))));
  std::set<AnsiString> tokens{
      "t=\"s\"", "t=\"str\"",        "t=\"inlineStr\"", "t=\"b\"",  "t=\"e\"",     "<is><t>",  "\"/>",    "</",
      "=\"1\"",  "state=\"frozen\"", "t=\"shared\"",    "si=\"0\"", "t=\"array\"", "theme=\"", "tint=\"", "indexed=\""};
  // Escaped characters, and the sheet's namespace bound to a prefix of its own.
  tokens.insert({"_x000D_", "_x005F_", "<x:", "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\""});
  return XmlDictionary(xml, std::move(tokens));
}

void WriteWorkbooks(TSeedWriter& Seeds, const std::filesystem::path& Folder) {
  for (const auto& [name, fill] : kGrids) {
    TTabrix grid(nullptr);
    fill(grid);
    const std::filesystem::path file = Folder / (AnsiString(name) + ".xlsx");
    grid.ExportToExcelFile(file.string(), 0);
    Seeds.Add("xlsx_fuzzer", file.filename().string(), FileBytes(file));
  }
  // Workbooks as other programs write them.
  for (const auto& entry : std::filesystem::directory_iterator(KP_FOREIGN_WORKBOOKS))
    if (entry.path().extension() == ".xlsx")
      Seeds.Add("xlsx_fuzzer", "foreign-" + entry.path().filename().string(), FileBytes(entry.path()));
  const TZipEntries parts = ReadZipEntries((Folder / "sample.xlsx").string());
  for (uint8_t part = 0; part < kWorkbookParts; ++part) {
    const auto found = parts.find(WorkbookPartName(WorkbookPartOf(part)));
    if (found == parts.end()) throw Exception("The sample workbook lacks " + WorkbookPartName(WorkbookPartOf(part)));
    Seeds.Add("xlsx_parts_fuzzer", std::filesystem::path(found->first).stem().string(),
              AnsiString(1, static_cast<char>(part)) + found->second);
  }
  Seeds.AddFile("xlsx_parts.dict", XlsxDictionary(parts));
}

}  // namespace

void WriteGridSeeds(TSeedWriter& Seeds) {
  const std::filesystem::path folder = Seeds.WorkFolder("grid");
  WriteSettings(Seeds);
  WriteDelimited(Seeds, folder);
  WriteClipboard(Seeds);
  WriteWorkbooks(Seeds, folder);
}
