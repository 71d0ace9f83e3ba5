// Formulas whose values LibreOffice computed (tests/data/formulas/make_files.py says how), each
// judged: the grid gives LibreOffice's value, or the value the judgement of the difference names,
// also where it reads the formula after a sort, a replace, an insert or a value stored in a pass.
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FormulaFormSupport.h"
#include "FunctionTestGrid.h"
#include "platform/controls/Control.h"
#include "platform/system/DateTime.h"
#include "platform/system/Ownership.h"
#include "platform/system/TextEncoding.h"

namespace {

struct JudgedCase {
  std::string About;
  std::string Formula;
  std::string After;  // the operation the grid does before the formula is read, or empty
  std::string LibreOffice;
  std::string Grid;  // empty when the grid agrees with LibreOffice
};

// The fields of one line of CSV text: commas between, quotes around a field that holds one, a quote
// doubled inside.
std::vector<std::string> Fields(const std::string& Line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < Line.size(); ++i) {
    const char c = Line[i];
    if (quoted && c == '"' && i + 1 < Line.size() && Line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::vector<JudgedCase> ReadCases() {
  std::ifstream file(std::string(KP_TEST_DATA) + "/formulas/libreoffice-judged-formulas.csv");
  std::vector<JudgedCase> cases;
  std::string line;
  std::getline(file, line);  // the heading
  while (std::getline(file, line)) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() == 6) cases.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
  }
  return cases;
}

// A number as LibreOffice writes it: fifteen significant digits.
std::string FifteenDigits(double Value) {
  std::ostringstream text;
  text << std::scientific << std::setprecision(14) << Value;
  return text.str();
}

// Two spreadsheet grids on a form, "Tabrix1" holding the formula of an operation case and "Tabrix2"
// with 100 in M1; each operation sets up what it acts on at the places LibreOffice's sheet holds
// the state it leaves.
struct OperationGrids {
  OperationGrids() {
    for (auto [grid, name] : {std::pair{First, "Tabrix1"}, std::pair{Second, "Tabrix2"}}) {
      grid->SetName(name);
      grid->SetParent(Form.get());
      grid->SetColCount(14);
      grid->SetRowCount(12);
      grid->SetSpreadsheetEnabled(true);
    }
    Second->CellByName(u"M1")->SetValue(Variant(100));
  }
  TTabrixCell* Cell(const WideString& Name) { return First->CellByName(Name); }

  // Does the operation on a grid whose cell holds the formula; the cell, wherever it went.
  TTabrixCell* FormulaAfter(const std::string& After, const WideString& Formula) {
    if (After == "sort") {
      // Below the fixed heading row, K2:K4 hold 3, 1, 2; the formula goes with the row of 2.
      First->SetRowCount(4);
      for (int row = 1; row <= 3; ++row) First->GetCells(10, row)->SetValue(Variant((row + 1) % 3 + 1));
      TTabrixCell* formula = Cell(u"L4");
      formula->SetFormula(Formula);
      First->SetSortColumn(10);
      EXPECT_TRUE(First->Sort());
      return formula;
    }
    TTabrixCell* formula = Cell(u"N1");
    if (After == "replace") {
      Cell(u"K6")->SetValue(Variant(5));
      formula->SetFormula(Formula);
      First->FocusCell(10, 5);
      EXPECT_TRUE(First->FindAndReplace(u"5", u"7", TFindOptions{frDown, frReplaceAll}));
    } else if (After == "insert row") {
      Cell(u"M8")->SetValue(Variant(5));
      formula->SetFormula(Formula);
      EXPECT_TRUE(First->InsertRow(1));
    } else if (After == "handler") {
      // N2 is evaluated after N1; while it is, the handler stores 7 in M10.
      Cell(u"M10")->SetValue(Variant(1));
      formula->SetFormula(Formula);
      Cell(u"N2")->SetFormula(u"1");
      First->OnRecalculateCell = [this](TObject*, int ACol, int ARow, bool&, Variant&) {
        if (ACol == 13 && ARow == 1) Cell(u"M10")->SetValue(Variant(7));
      };
      First->Recalculate(nullptr);
    } else {
      ADD_FAILURE() << "no such operation: " << After;
    }
    return formula;
  }

  std::unique_ptr<TWinControl> Form = MakeForm();
  TTabrix* First = MakeOwned<TTabrix>(Form.get());
  TTabrix* Second = MakeOwned<TTabrix>(Form.get());
};

class JudgedFormulas : public FunctionTestGrid {
 protected:
  JudgedFormulas() {
    Put(u"H1", Variant(7));
    Put(u"H2", Variant(true));
    Put(u"H3", Variant(false));
    Put(u"H4", Variant(1));
    Put(u"H5", Variant(u"TRUE"));
    Put(u"I1", VarFromDateTime(EncodeDate(2000, 2, 29)));
    for (int row = 2; row <= 5; ++row) Put(u"I" + AnsiToWide(std::to_string(row)), Variant(row - 1));
  }

  // The value a case's formula gives, or the failure message it shows, against its judged value.
  void ExpectJudged(const JudgedCase& Case, const Variant& Value, bool Failed) {
    const std::string& expected = Case.Grid.empty() ? Case.LibreOffice : Case.Grid;
    const std::string shown = Shown(Value);
    if (VarIsNumeric(Value) && !Failed) {
      EXPECT_EQ(FifteenDigits(Value.AsDouble()), FifteenDigits(std::strtod(expected.c_str(), nullptr)))
          << Case.About << ": " << Case.Formula << " gives " << shown << ", judged " << expected;
    } else {
      EXPECT_EQ(shown, expected) << Case.About << ": " << Case.Formula;
    }
  }
};

TEST_F(JudgedFormulas, EveryCaseGivesItsJudgedValue) {
  const std::vector<JudgedCase> cases = ReadCases();
  ASSERT_GE(cases.size(), 27u);
  for (const JudgedCase& c : cases) {
    if (!c.After.empty()) {
      OperationGrids grids;
      const TTabrixCell* formula = grids.FormulaAfter(c.After, AnsiToWide(c.Formula));
      ExpectJudged(c, formula->GetValue(), formula->ReadFError());
      continue;
    }
    const Variant value = Eval(AnsiToWide(c.Formula));
    ExpectJudged(c, value, failed);
  }
}

}  // namespace
