#pragma once
// The formula object: holds the function table and the operand stack, and computes the value of
// one scanned formula after the other.
//
// Evaluation is one recursive-descent pass that computes as it parses (no syntax tree).
// Precedence, loosest first: comparisons (= < > >= <= <>, whose right side is everything up to
// the end of the enclosing expression), then + - & (left), * / (left), ^ (right), unary + and -
// applied to a power operand, and the primaries. So -2^2 is -4 and 1+2&3 is the text "33".
//
// Failures are expression errors: an Exception whose message is one of the fixed texts below
// (or the message of a platform exception caught while an operator or function was applied).
// Spreadsheet error values (#DIV/0! ...) are values, not failures.
#include <memory>
#include <utility>
#include <vector>

#include "grid/formula/CellStoreCursor.h"
#include "grid/formula/ScannedFormula.h"
#include "grid/formula/TabrixFunction.h"
#include "grid/formula/TabrixToken.h"
#include "platform/classes/Persistent.h"
#include "platform/system/SysTypes.h"
#include "platform/system/Variant.h"

class TFormulaSheet;
class TTabrixStoredCell;
class TRangeSum;

// The expression error codes; each indexes a fixed message.
enum TExpressionError {
  eeFloatingPointNumber = 2,    // "Error in floating point number"
  eeUnknownCharacter = 3,       // "Unknown character"
  eeOperandExpected = 4,        // "Operand expected"
  eeInvalidExpression = 5,      // "Invalid expression"
  eeLeftParenthesis = 6,        // "Left parenthesis expected"
  eeRightParenthesis = 7,       // "Right parenthesis expected"
  eeListSeparator = 8,          // "List separator expected"
  eeInvalidRange = 9,           // "Invalid range"
  eeInvalidCellReference = 10,  // "Invalid cell reference"
  eeCyclicReference = 11,       // "Cyclic reference"
  eeReferenceToError = 12,      // "Reference to error"
  eeInvalidGrid = 13,           // "Reference to invalid grid"
  eeRangeExpected = 14          // "Range expected"
};

// The message of an expression error code (2..14).
const char* ExpressionErrorMessage(int Code);

class TTabrixExpression : public TObject {
 public:
  explicit TTabrixExpression(TFormulaSheet* AGrid);
  ~TTabrixExpression() override;
  AnsiString ClassName() const override { return "TTabrixExpression"; }

  // Computes the formula (stored form: no leading "=", upper case outside string literals)
  // on behalf of the origin cell. An empty formula gives Empty; any other result is
  // dereferenced, and Empty becomes the integer 0.
  void Evaluate(const WideString& Formula, TTabrixStoredCell* Origin, Variant& Result);
  // The same over a formula scanned beforehand (no scan: no formula).
  void EvaluateScanned(TFormulaScan Formula, TTabrixStoredCell* Origin, Variant& Result);

  // ---- tokens
  // Reads the next token of the scanned formula being evaluated: GetToken() is then its kind.
  // Read for every token of every formula: kept where the evaluator can inline it.
  void NextToken() {
    const TScannedToken& token = FScanned->Token(FTokenIndex);
    // Past the end the end repeats, as it does in the text.
    if (token.Kind == tokenStart) RaiseExpressionErrorText(FScanned->GetFailure());
    if (token.Kind != tokenEol) ++FTokenIndex;
    FScannedToken = &token;
    FToken = token.Kind;
  }
  TTabrixToken GetToken() const { return FToken; }

  // ---- function table
  // Appends an entry; names must come in ascending byte order, since the lookup bisects, and
  // the routine must have the shape of the kind. Both faults raise an Exception.
  void RegisterFunction(const WideString& Name, TArgumentKind ArgumentKind, const TTabrixFunctionHandler& Handler);
  // Binary search by exact, case-sensitive name; -1 when the name is not registered.
  int FindFunction(const WideString& Name) const;
  int GetFunctionCount() const { return static_cast<int>(FFunctions->size()); }
  const TTabrixFunction& GetFunction(int Index) const { return FFunctions->at(Index); }

  // ---- operand stack
  void PushOperand(const Variant& Value) { FOperands.push_back(Value); }
  void PushOperand(Variant&& Value) { FOperands.push_back(std::move(Value)); }
  // An empty stack raises "Invalid expression".
  void PopOperand(Variant& Value);
  void PopOperandUnchecked(Variant& Value);
  void ClearOperands();
  int GetOperandCount() const { return static_cast<int>(FOperands.size()); }

  // ---- failures: the operand stack is cleared, the message kept, an Exception raised
  [[noreturn]] void RaiseExpressionError(int Code);
  [[noreturn]] void RaiseExpressionErrorText(const AnsiString& Message);
  // The message of the last expression error this object raised ("" at first).
  const AnsiString& GetErrorText() const { return FErrorText; }

 private:
  const WideString& ScannedText() const { return FScanned->TextOf(*FScannedToken); }
  // Where a scanned reference points in the formula being evaluated, and its name there.
  int ReferenceCol(const TScannedToken& Token) const { return Token.Shifts ? Token.Col + FColShift : Token.Col; }
  int ReferenceRow(const TScannedToken& Token) const { return Token.Shifts ? Token.Row + FRowShift : Token.Row; }
  WideString ReferenceName(const TScannedToken& Token) const;

  // Parsing levels; each leaves exactly one new operand on the stack.
  void ParseExpression();
  void ParseTerm();
  void ParsePower();
  void ParsePrimary();
  void ParseNumber();
  void ParseUnary(TTabrixToken Sign);
  void ParseIdentifier();
  // The rest of an identifier already read, Name its text as this formula writes it.
  void ParseNamedIdentifier(const TScannedToken& Token, const WideString& Name);
  void CallFunction(const TTabrixFunction& Function, int ArgumentCount);
  int ParseArguments(TArgumentKind ArgumentKind, const WideString& Name);
  int ParseUnknownArguments();
  void ParseOneArgument();
  void ExpectToken(TTabrixToken Kind, int Code);
  void ExpectEndOfList(int Code);
  void ExpectSeparatorOrEnd(int Code);

  // Pops the two operands of a binary operator (right first), dereferenced.
  void PopBinaryOperands(Variant& Left, Variant& Right);
  void ApplyAdditive(TTabrixToken Operator);
  void ApplyMultiplicative(TTabrixToken Operator);
  void ApplyPower();
  void ApplyComparison(TTabrixToken Operator);
  // Runs an operator's arithmetic; a platform exception becomes an expression error.
  template <typename Fn>
  void Guarded(Fn&& Operation) {
    try {
      Operation();
    } catch (const std::exception& e) {
      RaiseExpressionErrorText(e.what());
    }
  }

  // References: a one-cell reference is a one-cell range.
  void PushRange(const WideString& FirstName, const WideString& SecondName);
  // The same for scanned names; Second is null when no name follows the colon.
  void PushRange(const TScannedToken& First, const TScannedToken* Second);
  // The values of the cells from column FirstCol, row FirstRow to LastCol, LastRow (A1 numbers):
  // the rectangle between the two corners, in whichever order they come.
  void PushArea(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow);
  // The same values appended to Values, row by row, each row left to right.
  void ReadArea(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow,
                std::vector<Variant>& Values);
  // The same values handed to a SUM in that order, not gathered.
  void SumArea(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow, TRangeSum& Sum);
  // Hands each value to Visit in that order, the corners in order; a cell outside the grid fails
  // when its turn comes.
  template <class TVisit>
  void VisitArea(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow, TVisit Visit);
  // The same for an area along one line of the store's order (a column of a store kept column by
  // column, a row of one kept row by row), absolute positions: its cells are read in one walk
  // along the line, not searched one by one.
  template <class TVisit>
  void VisitAlongStoreLine(TFormulaSheet* Grid, int FirstCol, int FirstRow, int LastCol, int LastRow, TVisit Visit);
  // The value of the cell at column ACol, row ARow (A1 numbers), read as a range reads it.
  const Variant& ReferencedValue(TFormulaSheet* Grid, int ACol, int ARow);
  // SUM over a single range of this grid, its cells read and summed without argument arrays;
  // false (nothing read) when the call is not of that form.
  bool TrySumOfOneRange(const TTabrixFunction& Function);
  TFormulaSheet* GridOfReference(const WideString& Name);
  // The value of the cell at the absolute position (Unassigned where there is none), handed out in
  // place: the caller copies it before anything else is evaluated.
  const Variant& CellValue(TFormulaSheet* Grid, int ACol, int ARow);
  // The same for a position inside the grid; Marked is set when the cell's formula and marks were
  // looked at, which may have evaluated other formulas first.
  const Variant& ValueInside(const TTabrixDualCollection& Cells, int ACol, int ARow, bool& Marked);
  // The same for a cell with an attribute record, whose formula and marks decide.
  const Variant& MarkedCellValue(TTabrixStoredCell* Cell);

  TFormulaSheet* FGrid;
  TTabrixStoredCell* FCell = nullptr;
  std::vector<Variant> FOperands;
  TCellStoreCursor FCellCursor;
  // The built-in table is made once and shared by every formula object; registering a function
  // gives the object a table of its own.
  std::shared_ptr<const std::vector<TTabrixFunction>> FFunctions;
  // Whether FFunctions is the built-in table, whose indexes the scanned identifiers carry.
  bool FBuiltInFunctions = true;
  std::shared_ptr<const TScannedFormula> FScanned;
  int32_t FColShift = 0;
  int32_t FRowShift = 0;
  size_t FTokenIndex = 0;
  const TScannedToken* FScannedToken = nullptr;
  AnsiString FErrorText;
  TTabrixToken FToken = tokenStart;
};
