// Formula seeds: every built-in function called with as many arguments as it takes, over the
// value cells of the harness's spreadsheet, and the operators and reference forms; and the
// dictionary of function names and operators that the formula harness mutates with.
#include "fuzz/seeds/SeedWriter.h"
#include "fuzz/support/FormulaInput.h"
#include "grid/formula/FunctionCatalogue.h"
#include "grid/model/TabrixErrorValueText.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/TextEncoding.h"

namespace {

// The smallest and the largest argument count an arity kind allows.
std::pair<int, int> ArgumentCounts(int32_t Kind) {
  switch (Kind) {
    case -1: return {1, 4};
    case -2: return {1, 2};
    case -3: return {2, 3};
    case -4: return {1, 3};
    case -5: return {3, 4};
    default: return {Kind, Kind};
  }
}

// Arguments drawn in turn from the value cells, literals, ranges and formulas.
AnsiString Argument(int Index) {
  static const char* const kArguments[] = {"A1", "B1",   "C1", "2",     "D1",   "\"k*\"", "A1:G1", "E1",
                                           "F1", "-1.5", "G1", "A1:C1", "TRUE", "\"\"",   "0"};
  return kArguments[Index % std::size(kArguments)];
}

AnsiString Call(const AnsiString& Name, int Count, int FirstArgument) {
  AnsiString text = Name + "(";
  for (int i = 0; i < Count; ++i) text += (i > 0 ? "," : "") + Argument(FirstArgument + i);
  return text + ")";
}

}  // namespace

void WriteFormulaSeeds(TSeedWriter& Seeds) {
  const size_t cellCount = FormulaCells().size();
  AnsiString lines;
  size_t lineCount = 0;
  int seed = 0;
  auto flush = [&] {
    if (lineCount == 0) return;
    Seeds.Add("formula_fuzzer", "functions-" + std::to_string(seed++), lines);
    lines.clear();
    lineCount = 0;
  };
  int argument = 0;
  for (const TFunctionCatalogueEntry& entry : FunctionCatalogue()) {
    const auto [fewest, most] = ArgumentCounts(entry.ArgumentKind);
    for (int count = fewest; count <= most; count += std::max(1, most - fewest)) {
      lines += Call(WideToAnsi(entry.Name), count, argument++) + "\n";
      if (++lineCount == std::min<size_t>(cellCount, 8)) flush();
    }
  }
  flush();
  // Operators, precedence, references of every form, formulas that reach each other and formulas
  // of one shape.
  const char* const kFormulas[] = {
      "A1+G1*2-B1/4^2&\"x\"\n-A1%\n(A1>=G1)=(C1<>D1)\nA1<G1\nA1<=G1\n\"say \"\"hi\"\"\"&A1",
      "$A$1+A$1+$A1\nSUM(A1:G1,A2)\nA3+1\nA4*2\n#REF!+1\nF1\n1E+308*10\n1/0\n.5e-3",
      "A2+B2\nA3+B3\nA4\nB1&B1&B1\nTABRIX1!A1\nIF(A1>3,SUM(A1:B1),AVERAGE(C1:G1))\n  A1 \t+ \r 2",
      // Formulas filled down and across, and texts that only look like them.
      "A1*2+SUM(A1:A3)\nA2*2+SUM(A2:A4)\nB2*2+SUM(B2:B4)\n$A$1+B2\n$A$1+B3\n\"B3\"&B3\n2F1\n2E1\nLOG9(2)\nLOG10(2)"};
  for (const char* formulas : kFormulas) Seeds.Add("formula_fuzzer", "operators-" + std::to_string(seed++), formulas);

  AnsiString dictionary;
  for (const TFunctionCatalogueEntry& entry : FunctionCatalogue())
    dictionary += DictionaryEntry(WideToAnsi(entry.Name) + "(");
  for (uint32_t code : {kErrorNull, kErrorDiv0, kErrorValue, kErrorRef, kErrorName, kErrorNum, kErrorNA}) {
    dictionary += DictionaryEntry(WideToAnsi(ErrorValueText(code)));
  }
  for (const char* token :
       {"+", "-", "*", "/",  "^", "&", "%",  "=",    "<",  ">",     "<=",   ">=",    "<>", "(",
        ")", ",", ":", "\"", "$", "!", "A1", "$A$1", "G6", "A1:G6", "TRUE", "FALSE", "E+", "TABRIX1!"}) {
    dictionary += DictionaryEntry(token);
  }
  Seeds.AddFile("formula.dict", dictionary);
}
