// ImportFromExcelFile of a workbook the grid exported, beside reading the same file with the
// libraries the reader stands on (the archive unpacked, its sheet and shared texts parsed, every
// cell visited): the import should grow as the reading does, and stay within a few times it. The
// same workbook as an OpenDocument spreadsheet, laid out as LibreOffice writes one, should cost no
// more than twice the .xlsx.
#include <zip.h>

#include <QTemporaryDir>
#include <map>
#include <pugixml.hpp>
#include <string>

#include "bench/support/BenchGrid.h"
#include "bench/support/BenchOds.h"
#include "grid/core/Tabrix.h"

namespace {

// The grid's export of a filled grid of Cells values, written once per size.
const AnsiString& ExportedWorkbook(int Cells) {
  static QTemporaryDir folder;
  static std::map<int, AnsiString> files;
  AnsiString& file = files[Cells];
  if (file.empty()) {
    file = folder.path().toStdString() + "/grid-" + std::to_string(Cells) + ".xlsx";
    if (!MakeFilledGrid(Cells)->ExportToExcelFile(file, 0)) file.clear();
  }
  return file;
}

// The same workbook as an OpenDocument spreadsheet.
const AnsiString& OdsWorkbook(int Cells) {
  static std::map<int, AnsiString> files;
  AnsiString& file = files[Cells];
  if (file.empty() && !ExportedWorkbook(Cells).empty()) {
    file = ExportedWorkbook(Cells).substr(0, ExportedWorkbook(Cells).size() - std::string("xlsx").size()) + "ods";
    if (!WriteOdsOfWorkbook(ExportedWorkbook(Cells), file)) file.clear();
  }
  return file;
}

std::string EntryBytes(zip_t* Zip, const char* Entry) {
  zip_stat_t stat;
  if (zip_stat(Zip, Entry, 0, &stat) != 0) return {};
  std::string bytes(stat.size, '\0');
  zip_file_t* file = zip_fopen(Zip, Entry, 0);
  if (!file) return {};
  zip_fread(file, bytes.data(), bytes.size());
  zip_fclose(file);
  return bytes;
}

// The floor: the sheet and its shared texts unpacked and parsed, every cell visited; the number
// of cells that hold a value, -1 when the workbook cannot be opened.
int ReadWorkbookFloor(const AnsiString& File) {
  int error = 0;
  zip_t* zip = zip_open(File.c_str(), ZIP_RDONLY, &error);
  if (!zip) return -1;
  const std::string sheet = EntryBytes(zip, "xl/worksheets/sheet1.xml");
  const std::string strings = EntryBytes(zip, "xl/sharedStrings.xml");
  zip_discard(zip);
  pugi::xml_document sheetXml, stringsXml;
  stringsXml.load_buffer(strings.data(), strings.size());
  sheetXml.load_buffer(sheet.data(), sheet.size());
  int values = 0;
  for (pugi::xml_node row : sheetXml.child("worksheet").child("sheetData").children("row"))
    for (pugi::xml_node c : row.children("c")) values += *c.child_value("v") != 0;
  return values;
}

// Each iteration also reads the floor, so that the ratio `x_floor` is taken side by side.
void BM_ImportFromExcelFile(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  const AnsiString& file = ExportedWorkbook(cells);
  if (file.empty()) return State.SkipWithError("the workbook was not written");
  double importing = 0;
  double reading = 0;
  TimeLoads(State, cells, [&](TTabrix& Grid) {
    bool imported = false;
    importing += SecondsOf([&] { imported = Grid.ImportFromExcelFile(file, Variant::Null(), false); });
    State.PauseTiming();
    reading += SecondsOf([&] { benchmark::DoNotOptimize(ReadWorkbookFloor(file)); });
    State.ResumeTiming();
    return imported;
  });
  State.counters["x_floor"] = importing / reading;
}

void BM_ImportFromOdsFile(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  const AnsiString& file = OdsWorkbook(cells);
  if (file.empty()) return State.SkipWithError("the spreadsheet was not written");
  TimeLoads(State, cells, [&](TTabrix& Grid) { return Grid.ImportFromExcelFile(file, Variant::Null(), false); });
}

void BM_ReadWorkbookBaseline(benchmark::State& State) {
  const int cells = static_cast<int>(State.range(0));
  const AnsiString& file = ExportedWorkbook(cells);
  if (file.empty()) return State.SkipWithError("the workbook was not written");
  for (auto _ : State) {
    const int values = ReadWorkbookFloor(file);
    if (values < 0) return State.SkipWithError("the workbook was not opened");
    if (values != cells) State.SkipWithError("cells are missing");
  }
  State.SetItemsProcessed(State.iterations() * cells);
}

}  // namespace

// 4,000, 40,000 and 400,000 cells; and 200,000 rows of ten columns as .xlsx and as .ods.
constexpr int kSheetOfRows = 200000 * kBenchCols;
BENCHMARK(BM_ImportFromExcelFile)->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFromExcelFile)->Arg(kSheetOfRows)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFromOdsFile)->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFromOdsFile)->Arg(kSheetOfRows)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWorkbookBaseline)->Arg(4000)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);
