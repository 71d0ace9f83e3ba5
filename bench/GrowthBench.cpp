// The growth check over the grid's user operations: each is timed at 10,000, 40,000 and 160,000
// cells on a grid made afresh, and reports how much each step of four costs, beside a plain sort
// that grows as n log n. Every operation runs on the benchmark grids' entry-table content and on
// content of another shape (long numbers, names all different).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchGrid.h"
#include "bench/support/GrowthCheck.h"
#include "grid/core/Tabrix.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/classes/StringList.h"
#include "platform/printers/Printer.h"

namespace {

using TGrid = std::shared_ptr<TTabrix>;
using TOperation = std::function<bool()>;
// Makes the subject for Rows rows of the shape and returns the operation on it.
using TGridCase = std::function<TOperation(int Rows, TBenchShape Shape)>;

TGrid Filled(int Rows, TBenchShape Shape) { return MakeFilledGrid(Rows * kBenchCols, Shape); }

TGrid Empty(int Rows) { return MakeBenchGrid(Rows); }

// Rows made taller by a text that wraps in the first column, as a user's notes make them.
TGrid Tall(int Rows, TBenchShape Shape) {
  TGrid grid = Filled(Rows, Shape);
  for (int row = 1; row <= Rows; ++row) {
    grid->GetCells(1, row)->SetValue(Variant(AnsiString("a note that wraps over lines ") + std::to_string(row)));
  }
  return grid;
}

AnsiString FileIn(const char* Name) {
  static QTemporaryDir folder;
  return folder.path().toStdString() + "/" + Name;
}

// Every data cell in an order that jumps about the grid, the same in every run.
std::vector<int> ShuffledCells(int Rows) {
  std::vector<int> cells(static_cast<size_t>(Rows) * kBenchCols);
  std::iota(cells.begin(), cells.end(), 0);
  std::shuffle(cells.begin(), cells.end(), std::mt19937(2026));
  return cells;
}

// Settings text holding a small grid's own sections and Count more, all named differently and in
// no order.
std::shared_ptr<TStringList> ManySections(int Count) {
  auto text = std::make_shared<TStringList>();
  MakeFilledGrid(kBenchCols, TBenchShape::Typical)->SaveToIniStrings(text.get());
  for (int i = 0; i < Count; ++i) {
    text->Add("[Notes " + std::to_string(static_cast<unsigned>(i) * 2654435761u) + "]");
    text->Add("text=" + std::to_string(i));
  }
  return text;
}

// Printing goes to a PDF file in the benchmark's folder while the operation lives.
struct TPdfPrinter {
  TPdfPrinter() {
    Printer.SetPrinterIndex(-1);
    Printer.SetFileName(FileIn("job.pdf"));
    Previous = SetPrinter(&Printer);
  }
  ~TPdfPrinter() { SetPrinter(Previous); }
  TPdfPrinter(const TPdfPrinter&) = delete;
  TPdfPrinter& operator=(const TPdfPrinter&) = delete;
  TPrinter Printer;
  TPrinter* Previous = nullptr;
};

TOperation SetAll(const TGrid& Grid, std::vector<int> Order, TBenchShape Shape) {
  return [Grid, order = std::move(Order), Shape] {
    for (int cell : order) {
      Grid->GetCells(1 + cell % kBenchCols, 1 + cell / kBenchCols)
          ->SetValue(BenchFieldValue(cell % kBenchCols, cell / kBenchCols, Shape));
    }
    return true;
  };
}

// Ten of one structure change in the middle of the grid: each costs in proportion to the grid.
TOperation TenTimes(const TGrid& Grid, std::function<bool(TTabrix&)> Change) {
  return [Grid, change = std::move(Change)] {
    bool done = true;
    for (int i = 0; i < 10; ++i) done = change(*Grid) && done;
    return done;
  };
}

TOperation SaveAndLoad(TBenchShape Shape, int Rows, bool Load, const char* Name,
                       bool (TTabrix::*Save)(const AnsiString&),
                       std::function<bool(TTabrix&, const AnsiString&)> Read) {
  const AnsiString path = FileIn(Name);
  TGrid grid = Filled(Rows, Shape);
  if (!Load) return [grid, path, Save] { return ((*grid).*Save)(path); };
  ((*grid).*Save)(path);
  TGrid target = std::make_shared<TTabrix>(nullptr);
  return [target, path, read = std::move(Read)] { return read(*target, path); };
}

TGrid FormulaGrid(int Rows) {
  auto grid = std::make_shared<TTabrix>(nullptr);
  grid->SetSpreadsheetHeaders(true);
  grid->SetColCount(3);
  grid->SetRowCount(Rows + 1);
  for (int row = 1; row <= Rows; ++row) grid->GetCells(1, row)->SetValue(Variant(row % 97));
  grid->SetSpreadsheetEnabled(true);
  return grid;
}

WideString Formula(int Row) {
  const std::string text = "A" + std::to_string(Row) + "*2+1";
  return WideString(text.begin(), text.end());
}

using TCaseList = std::vector<std::pair<const char*, TGridCase>>;

// The values of cells: set in order and out of it, emptied, cleared.
TCaseList ValueCases() {
  return {
      {"set values in order",
       [](int Rows, TBenchShape Shape) {
         std::vector<int> order(static_cast<size_t>(Rows) * kBenchCols);
         std::iota(order.begin(), order.end(), 0);
         return SetAll(Empty(Rows), std::move(order), Shape);
       }},
      {"set values in shuffled order",
       [](int Rows, TBenchShape Shape) { return SetAll(Empty(Rows), ShuffledCells(Rows), Shape); }},
      {"set values empty one by one",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Tall(Rows, Shape);
         return TOperation([grid, Rows] {
           for (int row = 1; row <= Rows; ++row) {
             for (int col = 1; col <= kBenchCols; ++col) grid->GetCells(col, row)->SetValue(Variant());
           }
           return true;
         });
       }},
      {"clear the selection (Delete key)",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Tall(Rows, Shape);
         grid->SetSelection(1, 1, kBenchCols, Rows);
         return TOperation([grid] { return grid->GetSelectionObject()->Clear(false); });
       }},
  };
}

// Columns and rows: inserted, deleted, moved, hidden and shown, merged; the focus moved.
TCaseList LineCases() {
  return {
      {"insert ten rows",
       [](int Rows, TBenchShape Shape) {
         return TenTimes(Filled(Rows, Shape), [Rows](TTabrix& G) { return G.InsertRow(Rows / 2); });
       }},
      {"delete ten rows",
       [](int Rows, TBenchShape Shape) {
         return TenTimes(Filled(Rows, Shape), [Rows](TTabrix& G) { return G.DeleteRow(Rows / 2); });
       }},
      {"move ten rows",
       [](int Rows, TBenchShape Shape) {
         return TenTimes(Filled(Rows, Shape), [Rows](TTabrix& G) { return G.MoveRow(2, Rows - 1); });
       }},
      {"hide and show ten rows",
       [](int Rows, TBenchShape Shape) {
         return TenTimes(Filled(Rows, Shape),
                         [Rows](TTabrix& G) { return G.HideRow(Rows / 2) && G.ShowHiddenRow(0) >= 0; });
       }},
      {"insert, move, hide, show and delete a column",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         return TOperation([grid] {
           return grid->InsertColumn(2) && grid->MoveColumn(2, kBenchCols) && grid->HideColumn(3) &&
                  grid->ShowHiddenColumn(0) >= 0 && grid->DeleteColumn(kBenchCols);
         });
       }},
      {"merge a 2x2 block every ten rows",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         return TOperation([grid, Rows] {
           for (int row = 1; row + 1 <= Rows; row += 10)
             grid->MergeRect(TGridRect{2, row, 3, row + 1}, false, u" ", u" ");
           return grid->GetCells(2, 1)->GetMerged();
         });
       }},
      {"move the focus 2,000 times",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         return TOperation([grid, Rows] {
           bool moved = true;
           for (int i = 0; i < 2000; ++i) moved = grid->FocusCell(1 + i % kBenchCols, 1 + i * 7 % Rows) && moved;
           return moved;
         });
       }},
  };
}

// Copy and paste, find and replace, sort and fitting.
TCaseList SelectionCases() {
  return {
      {"select all and copy",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         return TOperation([grid, Rows] {
           return grid->SetSelection(1, 1, kBenchCols - 1, Rows) && grid->GetSelectionObject()->CopyToClipboard();
         });
       }},
      {"paste the copy",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         grid->SetSelection(1, 1, kBenchCols - 1, Rows);
         grid->GetSelectionObject()->CopyToClipboard();
         grid->FocusCell(2, 1);
         return TOperation([grid] { return grid->PasteFromClipboard(); });
       }},
      {"find a text no cell holds",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         grid->FocusCell(1, 1);
         return TOperation([grid] { return !grid->Find(u"zqzq", TFindOptions{frDown}); });
       }},
      {"replace all",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         grid->FocusCell(1, 1);
         return TOperation([grid] {
           grid->FindAndReplace(u"a", u"e", TFindOptions{frDown, frReplaceAll});
           return true;
         });
       }},
      {"sort on a text column",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         grid->SetSortColumn(Shape == TBenchShape::Typical ? 2 : 3);
         return TOperation([grid] { return grid->Sort(); });
       }},
      {"fit every row",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Tall(Rows, Shape);
         grid->SetDefaultRowHeight(40);
         return TOperation([grid] {
           grid->AutoSizeRows();  // whether a height changed says nothing of success
           return true;
         });
       }},
      {"fit every column",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         return TOperation([grid] { return grid->AutoSizeColumns(); });
       }},
  };
}

// Every file format both ways, printing, and settings text of many sections.
TCaseList FileCases() {
  return {
      {"save CSV",
       [](int Rows, TBenchShape Shape) {
         return SaveAndLoad(Shape, Rows, false, "g.csv", &TTabrix::SaveToCSV, nullptr);
       }},
      {"load CSV",
       [](int Rows, TBenchShape Shape) {
         return SaveAndLoad(Shape, Rows, true, "g.csv", &TTabrix::SaveToCSV,
                            [](TTabrix& G, const AnsiString& P) { return G.LoadFromCSV(P, 1, 1); });
       }},
      {"save tab text",
       [](int Rows, TBenchShape Shape) {
         return SaveAndLoad(Shape, Rows, false, "g.txt", &TTabrix::SaveToTabDelimited, nullptr);
       }},
      {"load tab text",
       [](int Rows, TBenchShape Shape) {
         return SaveAndLoad(Shape, Rows, true, "g.txt", &TTabrix::SaveToTabDelimited,
                            [](TTabrix& G, const AnsiString& P) { return G.LoadFromTabDelimited(P, 1, 1); });
       }},
      {"save settings text",
       [](int Rows, TBenchShape Shape) {
         return SaveAndLoad(Shape, Rows, false, "g.ini", &TTabrix::SaveToIniFile, nullptr);
       }},
      {"load settings text",
       [](int Rows, TBenchShape Shape) {
         return SaveAndLoad(Shape, Rows, true, "g.ini", &TTabrix::SaveToIniFile,
                            [](TTabrix& G, const AnsiString& P) { return G.LoadFromIniFile(P); });
       }},
      {"export to Excel",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows, Shape);
         const AnsiString path = FileIn("g.xlsx");
         return TOperation([grid, path] { return grid->ExportToExcelFile(path, 51); });
       }},
      {"import from Excel",
       [](int Rows, TBenchShape Shape) {
         const AnsiString path = FileIn("g.xlsx");
         Filled(Rows, Shape)->ExportToExcelFile(path, 51);
         TGrid target = std::make_shared<TTabrix>(nullptr);
         return TOperation([target, path] { return target->ImportFromExcelFile(path, Variant::Null(), false); });
       }},
      {"export to Word",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows / 10, Shape);
         const AnsiString path = FileIn("g.docx");
         return TOperation([grid, path] { return grid->ExportToWordFile(path, 0); });
       }},
      {"print to a PDF file",
       [](int Rows, TBenchShape Shape) {
         TGrid grid = Filled(Rows / 10, Shape);
         auto printer = std::make_shared<TPdfPrinter>();
         return TOperation([grid, printer] { return grid->Print() > 0; });
       }},
      {"settings text of many sections, from strings",
       [](int Rows, TBenchShape) {
         std::shared_ptr<TStringList> text = ManySections(Rows);
         TGrid grid = Empty(1);
         return TOperation([grid, text] { return grid->LoadFromIniStrings(text.get()); });
       }},
      {"settings text of many sections, from a file",
       [](int Rows, TBenchShape) {
         const std::shared_ptr<TStringList> text = ManySections(Rows);
         const AnsiString path = FileIn("sections.ini");
         text->SaveToFile(path);
         TGrid grid = Empty(1);
         return TOperation([grid, path] { return grid->LoadFromIniFile(path); });
       }},
  };
}

// Formulas: each one set recalculates the grid (as it must), and a recalculation of all.
TCaseList FormulaCases() {
  return {
      {"set formulas one at a time, each recalculating the grid",
       [](int Rows, TBenchShape) {
         const int formulas = Rows / 10;
         TGrid grid = FormulaGrid(formulas);
         return TOperation([grid, formulas] {
           for (int row = 1; row <= formulas; ++row) grid->GetCells(2, row)->SetFormula(Formula(row));
           return true;
         });
       }},
      {"recalculate",
       [](int Rows, TBenchShape) {
         TGrid grid = FormulaGrid(Rows);
         grid->DisableControls();
         for (int row = 1; row <= Rows; ++row) grid->GetCells(2, row)->SetFormula(Formula(row));
         grid->EnableControls();
         return TOperation([grid] {
           grid->Recalculate(nullptr);  // its answer is no success or failure of the run
           return grid->GetCells(2, 1)->GetValue().AsDouble() == 3;
         });
       }},
  };
}

TCaseList GridCases() {
  TCaseList cases;
  for (const TCaseList& group : {ValueCases(), LineCases(), SelectionCases(), FileCases(), FormulaCases()}) {
    cases.insert(cases.end(), group.begin(), group.end());
  }
  return cases;
}

// Long texts in one cell: non-ASCII letters beside ASCII ones, Rows * 100 characters.
WideString LongText(int Characters, bool Ascii) {
  static const std::u16string kNonAscii = u"\u00E9\u30E9\u30F3\u30CA\u30FC\u00FC\u00DF ";
  static const std::u16string kAscii = u"runner n";
  const std::u16string& piece = Ascii ? kAscii : kNonAscii;
  WideString text;
  text.reserve(Characters);
  while (static_cast<int>(text.size()) < Characters) text += piece;
  return text;
}

TOperation SetLongText(int Rows, bool Ascii) {
  TGrid grid = Empty(1);
  const Variant text(LongText(Rows * 100, Ascii));
  return [grid, text] {
    grid->GetCells(1, 1)->SetValue(text);
    return true;
  };
}

// The baseline: n log n in plain C++, sorting the texts of the grid's cells.
TOperation SortTexts(int Rows) {
  std::vector<AnsiString> texts;
  for (int i = 0; i < Rows * kBenchCols; ++i) texts.push_back(BenchFieldText(i % kBenchCols, i / kBenchCols));
  std::shuffle(texts.begin(), texts.end(), std::mt19937(2026));
  auto shared = std::make_shared<std::vector<AnsiString>>(std::move(texts));
  return [shared] {
    std::stable_sort(shared->begin(), shared->end());
    return true;
  };
}

const bool kRegistered = [] {
  RegisterGrowth("baseline: sort the cells' texts", SortTexts);
  for (const auto& entry : GridCases()) {
    const TGridCase make = entry.second;
    for (TBenchShape shape : {TBenchShape::Typical, TBenchShape::Varied}) {
      const std::string title = std::string(shape == TBenchShape::Typical ? "typical: " : "varied: ") + entry.first;
      RegisterGrowth(title.c_str(), [make, shape](int Rows) { return make(Rows, shape); });
    }
  }
  RegisterGrowth("one cell set to ASCII text (100 characters a row)", [](int Rows) { return SetLongText(Rows, true); });
  RegisterGrowth("one cell set to non-ASCII text (100 characters a row)",
                 [](int Rows) { return SetLongText(Rows, false); });
  return true;
}();

}  // namespace
