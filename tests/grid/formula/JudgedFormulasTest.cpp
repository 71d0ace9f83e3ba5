// Formulas whose values LibreOffice computed (tests/data/formulas/make_files.py says how), each
// judged: the grid gives LibreOffice's value, or the value the judgement of the difference names.
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "FunctionTestGrid.h"
#include "platform/system/DateTime.h"
#include "platform/system/TextEncoding.h"

namespace {

struct JudgedCase {
  std::string About;
  std::string Formula;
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
    if (fields.size() == 5) cases.push_back({fields[0], fields[1], fields[2], fields[3]});
  }
  return cases;
}

// A number as LibreOffice writes it: fifteen significant digits.
std::string FifteenDigits(double Value) {
  std::ostringstream text;
  text << std::scientific << std::setprecision(14) << Value;
  return text.str();
}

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
};

TEST_F(JudgedFormulas, EveryCaseGivesItsJudgedValue) {
  const std::vector<JudgedCase> cases = ReadCases();
  ASSERT_GE(cases.size(), 20u);
  for (const JudgedCase& c : cases) {
    const std::string& expected = c.Grid.empty() ? c.LibreOffice : c.Grid;
    const Variant value = Eval(AnsiToWide(c.Formula));
    const std::string shown = Shown(value);
    if (VarIsNumeric(value) && !failed) {
      EXPECT_EQ(FifteenDigits(value.AsDouble()), FifteenDigits(std::strtod(expected.c_str(), nullptr)))
          << c.About << ": " << c.Formula << " gives " << shown << ", judged " << expected;
    } else {
      EXPECT_EQ(shown, expected) << c.About << ": " << c.Formula;
    }
  }
}

}  // namespace
