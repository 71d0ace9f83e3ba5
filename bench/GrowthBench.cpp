// The growth check over the grid's user operations: each is timed at 10,000, 40,000 and 160,000
// cells on a grid made afresh, and reports how much each step of four costs, beside a plain sort
// that grows as n log n. Every operation runs on the benchmark grids' entry-table content and on
// content of another shape (long numbers, names all different). The bulk operations also run with
// every other row hidden, and the writing ones with formulas on and none written, each beside
// the same operation on the plain grid, with the ratio of the two.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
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

// What makes a grid dearer to work on than its cells alone: every other data row hidden, or
// formulas switched on with none written.
enum class TGridLook { Plain, HalfHidden, FormulasOn };

// How the grid of a case is made: the shape of its content and its look.
struct TGridKind {
  TBenchShape Shape = TBenchShape::Typical;
  TGridLook Look = TGridLook::Plain;
};

// Makes the subject for Rows rows of the kind and returns the operation on it.
using TGridCase = std::function<TOperation(int Rows, const TGridKind& Kind)>;

TGrid WithLook(TGrid Grid, TGridLook Look) {
  if (Look == TGridLook::FormulasOn) Grid->SetSpreadsheetEnabled(true);
  if (Look == TGridLook::HalfHidden) {
    Grid->DisableControls();
    // From the end, so that the visible numbers of the rows still to hide stay as they were.
    for (int row = (Grid->GetRowCount() - 1) / 2 * 2; row >= 2; row -= 2) Grid->HideRow(row);
    Grid->EnableControls();
  }
  return Grid;
}

TGrid Filled(int Rows, const TGridKind& Kind) {
  return WithLook(MakeFilledGrid(Rows * kBenchCols, Kind.Shape), Kind.Look);
}

TGrid Empty(int Rows, TGridLook Look = TGridLook::Plain) { return WithLook(MakeBenchGrid(Rows), Look); }

// The data rows in view of the grid's rows: all of them, or those not hidden.
int DataRows(const TTabrix& Grid) { return Grid.GetRowCount() - 1; }

// Rows made taller by a text that wraps in the first column, as a user's notes make them.
TGrid Tall(int Rows, const TGridKind& Kind) {
  TGrid grid = Filled(Rows, Kind);
  for (int row = 1; row <= DataRows(*grid); ++row) {
    grid->GetCells(1, row)->SetValue(Variant(AnsiString("a note that wraps over lines ") + std::to_string(row)));
  }
  return grid;
}

AnsiString FileIn(const char* Name) {
  static QTemporaryDir folder;
  return folder.path().toStdString() + "/" + Name;
}

// Every data cell, row by row.
std::vector<int> OrderedCells(int Rows) {
  std::vector<int> cells(static_cast<size_t>(Rows) * kBenchCols);
  std::iota(cells.begin(), cells.end(), 0);
  return cells;
}

// Every data cell in an order that jumps about the grid, the same in every run.
std::vector<int> ShuffledCells(int Rows) {
  std::vector<int> cells = OrderedCells(Rows);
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

TOperation SaveAndLoad(const TGridKind& Kind, int Rows, bool Load, const char* Name,
                       bool (TTabrix::*Save)(const AnsiString&),
                       std::function<bool(TTabrix&, const AnsiString&)> Read) {
  const AnsiString path = FileIn(Name);
  TGrid grid = Filled(Rows, Kind);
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
       [](int Rows, const TGridKind& Kind) { return SetAll(Empty(Rows, Kind.Look), OrderedCells(Rows), Kind.Shape); }},
      {"set values in shuffled order",
       [](int Rows, const TGridKind& Kind) { return SetAll(Empty(Rows, Kind.Look), ShuffledCells(Rows), Kind.Shape); }},
      {"set values empty one by one",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Tall(Rows, Kind);
         return TOperation([grid] {
           for (int row = 1; row <= DataRows(*grid); ++row) {
             for (int col = 1; col <= kBenchCols; ++col) grid->GetCells(col, row)->SetValue(Variant());
           }
           return true;
         });
       }},
      {"clear the selection (Delete key)",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Tall(Rows, Kind);
         grid->SetSelection(1, 1, kBenchCols, DataRows(*grid));
         return TOperation([grid] {
           grid->GetSelectionObject()->Clear(false);  // which answers false whatever it cleared
           return true;
         });
       }},
  };
}

// Columns and rows: inserted, deleted, moved, hidden and shown, merged; the focus moved.
TCaseList LineCases() {
  return {
      {"insert ten rows",
       [](int Rows, const TGridKind& Kind) {
         return TenTimes(Filled(Rows, Kind), [Rows](TTabrix& G) { return G.InsertRow(Rows / 2); });
       }},
      {"delete ten rows",
       [](int Rows, const TGridKind& Kind) {
         return TenTimes(Filled(Rows, Kind), [Rows](TTabrix& G) { return G.DeleteRow(Rows / 2); });
       }},
      {"move ten rows",
       [](int Rows, const TGridKind& Kind) {
         return TenTimes(Filled(Rows, Kind), [Rows](TTabrix& G) { return G.MoveRow(2, Rows - 1); });
       }},
      {"hide and show ten rows",
       [](int Rows, const TGridKind& Kind) {
         return TenTimes(Filled(Rows, Kind),
                         [Rows](TTabrix& G) { return G.HideRow(Rows / 2) && G.ShowHiddenRow(0) >= 0; });
       }},
      {"insert, move, hide, show and delete a column",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         return TOperation([grid] {
           return grid->InsertColumn(2) && grid->MoveColumn(2, kBenchCols) && grid->HideColumn(3) &&
                  grid->ShowHiddenColumn(0) >= 0 && grid->DeleteColumn(kBenchCols);
         });
       }},
      {"merge a 2x2 block every ten rows",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         return TOperation([grid] {
           for (int row = 1; row + 1 <= DataRows(*grid); row += 10)
             grid->MergeRect(TGridRect{2, row, 3, row + 1}, false, u" ", u" ");
           return grid->GetCells(2, 1)->GetMerged();
         });
       }},
      {"move the focus 2,000 times",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         return TOperation([grid, Rows] {
           bool moved = true;
           for (int i = 0; i < 2000; ++i) moved = grid->FocusCell(1 + i % kBenchCols, 1 + i * 7 % Rows) && moved;
           return moved;
         });
       }},
  };
}

constexpr int kViewWidth = 1200;
constexpr int kViewHeight = 800;
constexpr int kRepaints = 20;

// A view of 1200 x 800 at the end of the grid, painted again and again: what one paint costs
// should not grow with the rows out of view.
TOperation RepaintTheEnd(int Rows, const TGridKind& Kind) {
  TGrid grid = Filled(Rows, Kind);
  grid->SetBounds(0, 0, kViewWidth, kViewHeight);
  grid->SetTopRow(std::max(1, grid->GetRowCount() - grid->GetVisibleRowCount()));
  auto image = std::make_shared<QImage>(grid->GetHandle()->size(), QImage::Format_RGB32);
  return [grid, image] {
    for (int i = 0; i < kRepaints; ++i) grid->GetHandle()->render(image.get());
    return true;
  };
}

// Copy and paste, find and replace, sort and fitting.
TCaseList SelectionCases() {
  return {
      {"select all and copy",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         return TOperation([grid] {
           return grid->SetSelection(1, 1, kBenchCols - 1, DataRows(*grid)) &&
                  grid->GetSelectionObject()->CopyToClipboard();
         });
       }},
      {"paste the copy",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         grid->SetSelection(1, 1, kBenchCols - 1, DataRows(*grid));
         grid->GetSelectionObject()->CopyToClipboard();
         grid->FocusCell(2, 1);
         return TOperation([grid] { return grid->PasteFromClipboard(); });
       }},
      {"find a text no cell holds",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         grid->FocusCell(1, 1);
         return TOperation([grid] { return !grid->Find(u"zqzq", TFindOptions{frDown}); });
       }},
      {"replace all",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         grid->FocusCell(1, 1);
         return TOperation([grid] {
           grid->FindAndReplace(u"a", u"e", TFindOptions{frDown, frReplaceAll});
           return true;
         });
       }},
      {"sort on a text column",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         grid->SetSortColumn(Kind.Shape == TBenchShape::Typical ? 2 : 3);
         return TOperation([grid] { return grid->Sort(); });
       }},
      {"fit every row",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Tall(Rows, Kind);
         grid->SetDefaultRowHeight(40);
         return TOperation([grid] {
           grid->AutoSizeRows();  // whether a height changed says nothing of success
           return true;
         });
       }},
      {"fit every column",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         return TOperation([grid] { return grid->AutoSizeColumns(); });
       }},
      {"repaint the end of the grid twenty times", RepaintTheEnd},
  };
}

// Every file format both ways, printing, and settings text of many sections.
TCaseList FileCases() {
  return {
      {"save CSV",
       [](int Rows, const TGridKind& Kind) {
         return SaveAndLoad(Kind, Rows, false, "g.csv", &TTabrix::SaveToCSV, nullptr);
       }},
      {"load CSV",
       [](int Rows, const TGridKind& Kind) {
         return SaveAndLoad(Kind, Rows, true, "g.csv", &TTabrix::SaveToCSV,
                            [](TTabrix& G, const AnsiString& P) { return G.LoadFromCSV(P, 1, 1); });
       }},
      {"save tab text",
       [](int Rows, const TGridKind& Kind) {
         return SaveAndLoad(Kind, Rows, false, "g.txt", &TTabrix::SaveToTabDelimited, nullptr);
       }},
      {"load tab text",
       [](int Rows, const TGridKind& Kind) {
         return SaveAndLoad(Kind, Rows, true, "g.txt", &TTabrix::SaveToTabDelimited,
                            [](TTabrix& G, const AnsiString& P) { return G.LoadFromTabDelimited(P, 1, 1); });
       }},
      {"save settings text",
       [](int Rows, const TGridKind& Kind) {
         return SaveAndLoad(Kind, Rows, false, "g.ini", &TTabrix::SaveToIniFile, nullptr);
       }},
      {"load settings text",
       [](int Rows, const TGridKind& Kind) {
         return SaveAndLoad(Kind, Rows, true, "g.ini", &TTabrix::SaveToIniFile,
                            [](TTabrix& G, const AnsiString& P) { return G.LoadFromIniFile(P); });
       }},
      {"export to Excel",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows, Kind);
         const AnsiString path = FileIn("g.xlsx");
         return TOperation([grid, path] { return grid->ExportToExcelFile(path, 51); });
       }},
      {"import from Excel",
       [](int Rows, const TGridKind& Kind) {
         const AnsiString path = FileIn("g.xlsx");
         Filled(Rows, Kind)->ExportToExcelFile(path, 51);
         TGrid target = std::make_shared<TTabrix>(nullptr);
         return TOperation([target, path] { return target->ImportFromExcelFile(path, Variant::Null(), false); });
       }},
      {"export to Word",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows / 10, Kind);
         const AnsiString path = FileIn("g.docx");
         return TOperation([grid, path] { return grid->ExportToWordFile(path, 0); });
       }},
      {"print to a PDF file",
       [](int Rows, const TGridKind& Kind) {
         TGrid grid = Filled(Rows / 10, Kind);
         auto printer = std::make_shared<TPdfPrinter>();
         return TOperation([grid, printer] { return grid->Print() > 0; });
       }},
      {"settings text of many sections, from strings",
       [](int Rows, const TGridKind&) {
         std::shared_ptr<TStringList> text = ManySections(Rows);
         TGrid grid = Empty(1);
         return TOperation([grid, text] { return grid->LoadFromIniStrings(text.get()); });
       }},
      {"settings text of many sections, from a file",
       [](int Rows, const TGridKind&) {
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
       [](int Rows, const TGridKind&) {
         const int formulas = Rows / 10;
         TGrid grid = FormulaGrid(formulas);
         return TOperation([grid, formulas] {
           for (int row = 1; row <= formulas; ++row) grid->GetCells(2, row)->SetFormula(Formula(row));
           return true;
         });
       }},
      {"recalculate",
       [](int Rows, const TGridKind&) {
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

// The operations that run again on a dearer look beside the plain grid, and how many times as
// long they may take there.
struct TLookCheck {
  TGridLook Look;
  const char* Title;
  double Limit;
  std::vector<std::string> Operations;
};

const TLookCheck kLookChecks[] = {
    {TGridLook::HalfHidden,
     "every other row hidden",
     2.0,
     {"select all and copy", "paste the copy", "clear the selection (Delete key)", "find a text no cell holds",
      "replace all", "sort on a text column", "fit every row", "repaint the end of the grid twenty times"}},
    {TGridLook::FormulasOn,
     "formulas on and none written",
     1.5,
     {"set values in order", "set values in shuffled order", "set values empty one by one",
      "clear the selection (Delete key)", "merge a 2x2 block every ten rows", "paste the copy"}},
};

void RegisterLookChecks(const TCaseList& Cases) {
  for (const TLookCheck& check : kLookChecks) {
    for (const auto& entry : Cases) {
      if (std::find(check.Operations.begin(), check.Operations.end(), entry.first) == check.Operations.end()) continue;
      const TGridCase make = entry.second;
      const TGridLook look = check.Look;
      const std::string title = std::string("typical, ") + check.Title + ": " + entry.first;
      RegisterGrowthBeside(
          title.c_str(),
          [make, look](int Rows) {
            return make(Rows, {TBenchShape::Typical, look});
          },
          [make](int Rows) { return make(Rows, {}); }, check.Limit);
    }
  }
}

// Values set in no order, beside the same values set column by column.
void RegisterShuffledBesideOrdered() {
  RegisterGrowthBeside(
      "typical: set values in shuffled order beside in order",
      [](int Rows) { return SetAll(Empty(Rows), ShuffledCells(Rows), TBenchShape::Typical); },
      [](int Rows) { return SetAll(Empty(Rows), OrderedCells(Rows), TBenchShape::Typical); }, 3.0);
}

const bool kRegistered = [] {
  RegisterGrowth("baseline: sort the cells' texts", SortTexts);
  const TCaseList cases = GridCases();
  for (const auto& entry : cases) {
    const TGridCase make = entry.second;
    for (TBenchShape shape : {TBenchShape::Typical, TBenchShape::Varied}) {
      const std::string title = std::string(shape == TBenchShape::Typical ? "typical: " : "varied: ") + entry.first;
      RegisterGrowth(title.c_str(), [make, shape](int Rows) { return make(Rows, {shape}); });
    }
  }
  RegisterLookChecks(cases);
  RegisterShuffledBesideOrdered();
  RegisterGrowth("one cell set to ASCII text (100 characters a row)", [](int Rows) { return SetLongText(Rows, true); });
  RegisterGrowth("one cell set to non-ASCII text (100 characters a row)",
                 [](int Rows) { return SetLongText(Rows, false); });
  return true;
}();

}  // namespace
