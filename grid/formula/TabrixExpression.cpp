/*
 * Keeps the operand stack and the function table, and turns error codes into raised exceptions
 * with fixed messages. The built-in table is built once from the catalogue, with each entry
 * checked for its routine's shape and for strictly ascending names, and every formula object
 * starts out sharing it. RegisterFunction copies the current table and appends to the copy, and
 * lookups then bisect that copy instead of using the built-in index. Every failure goes through
 * RaiseExpressionErrorText, which empties the stack and records the message before throwing.
 */
#include "grid/formula/TabrixExpression.h"

#include <type_traits>
#include <utility>

#include "grid/formula/FunctionCatalogue.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextEncoding.h"

namespace {

// This table is indexed by code minus kFirstErrorCode, so code 2 reads the first text and code 14
// the last; its order must match the enum.
const char* const kExpressionErrorMessages[] = {
    "Error in floating point number",
    "Unknown character",
    "Operand expected",
    "Invalid expression",
    "Left parenthesis expected",
    "Right parenthesis expected",
    "List separator expected",
    "Invalid range",
    "Invalid cell reference",
    "Cyclic reference",
    "Reference to error",
    "Reference to invalid grid",
    "Range expected",
};

constexpr int kFirstErrorCode = eeFloatingPointNumber;
constexpr int kLastErrorCode = eeRangeExpected;
constexpr size_t kFunctionTableCapacity = 128;

}  // namespace

const char* ExpressionErrorMessage(int Code) {
  // Codes outside 2..14 get the "Invalid expression" text instead of reading past the table.
  if (Code < kFirstErrorCode || Code > kLastErrorCode) return "Invalid expression";
  return kExpressionErrorMessages[Code - kFirstErrorCode];
}

bool HandlerFitsKind(const TTabrixFunctionHandler& Handler, TArgumentKind ArgumentKind) {
  // A handler without a routine never fits; for the list variant, the routine sits inside the
  // struct.
  const bool present = std::visit(
      [](const auto& Routine) {
        if constexpr (std::is_same_v<std::decay_t<decltype(Routine)>, TFunctionHandlerList>) {
          return Routine.Routine != nullptr;
        } else {
          return Routine != nullptr;
        }
      },
      Handler);
  if (!present) return false;
  // Each fixed count needs the handler of exactly that arity, and each variable kind needs the
  // list handler.
  switch (ArgumentKind) {
    case akNoArguments: return std::holds_alternative<TFunctionHandler0>(Handler);
    case akOne: return std::holds_alternative<TFunctionHandler1>(Handler);
    case akTwo: return std::holds_alternative<TFunctionHandler2>(Handler);
    case akThree: return std::holds_alternative<TFunctionHandler3>(Handler);
    case akFour: return std::holds_alternative<TFunctionHandler4>(Handler);
    case akOneOrMore:
    case akOneOrTwo:
    case akTwoOrThree:
    case akOneToThree:
    case akThreeOrFour: return std::holds_alternative<TFunctionHandlerList>(Handler);
  }
  return false;  // a number that names no kind
}

namespace {

void AppendFunction(std::vector<TTabrixFunction>& Table, const WideString& Name, TArgumentKind ArgumentKind,
                    const TTabrixFunctionHandler& Handler) {
  // A routine of the wrong shape would be called with the wrong arguments: refuse it outright.
  if (!HandlerFitsKind(Handler, ArgumentKind)) {
    throw Exception("Function " + WideToAnsi(Name) + " has a routine of the wrong shape");
  }
  // The order must be strictly ascending, so a duplicate name is refused as well, since Name <
  // Name is false.
  if (!Table.empty() && !(Table.back().Name < Name)) {
    throw Exception("Function " + WideToAnsi(Name) + " is out of order in the function table");
  }
  Table.push_back(TTabrixFunction{Name, ArgumentKind, Handler});
}

const std::shared_ptr<const std::vector<TTabrixFunction>>& BuiltInFunctions() {
  // As a function-local static, the table is built on the first call only; a faulty catalogue
  // entry throws from that call.
  static const std::shared_ptr<const std::vector<TTabrixFunction>> table = [] {
    auto functions = std::make_shared<std::vector<TTabrixFunction>>();
    functions->reserve(kFunctionTableCapacity);
    for (const TFunctionCatalogueEntry& entry : FunctionCatalogue()) {
      AppendFunction(*functions, entry.Name, entry.ArgumentKind, entry.Handler);
    }
    return functions;
  }();
  return table;
}

}  // namespace

TTabrixExpression::TTabrixExpression(TFormulaSheet* AGrid) : FGrid(AGrid), FFunctions(BuiltInFunctions()) {}

TTabrixExpression::~TTabrixExpression() { ClearOperands(); }

void TTabrixExpression::RegisterFunction(const WideString& Name, TArgumentKind ArgumentKind,
                                         const TTabrixFunctionHandler& Handler) {
  // The change is made on a copy, so the shared built-in table and other objects' tables stay
  // untouched.
  auto own = std::make_shared<std::vector<TTabrixFunction>>(*FFunctions);
  AppendFunction(*own, Name, ArgumentKind, Handler);
  FFunctions = std::move(own);
  // FindFunction now bisects this table, since the built-in index only describes the built-in
  // table.
  FBuiltInFunctions = false;
}

int TTabrixExpression::FindFunction(const WideString& Name) const {
  if (FBuiltInFunctions) return BuiltInFunctionIndex(Name);
  return FindNameInOrderedTable(Name, GetFunctionCount(),
                                [this](int i) -> const WideString& { return (*FFunctions)[i].Name; });
}

void TTabrixExpression::PopOperand(Variant& Value) {
  if (FOperands.empty()) RaiseExpressionError(eeInvalidExpression);
  PopOperandUnchecked(Value);
}

// Unlike PopOperand, an empty stack yields Unassigned here instead of raising.
void TTabrixExpression::PopOperandUnchecked(Variant& Value) {
  if (FOperands.empty()) {
    Value = Unassigned;
    return;
  }
  Value = std::move(FOperands.back());
  FOperands.pop_back();
}

void TTabrixExpression::ClearOperands() { FOperands.clear(); }

void TTabrixExpression::RaiseExpressionError(int Code) { RaiseExpressionErrorText(ExpressionErrorMessage(Code)); }

void TTabrixExpression::RaiseExpressionErrorText(const AnsiString& Message) {
  // Clearing the stack before throwing lets the next evaluation start from an empty stack.
  ClearOperands();
  FErrorText = Message;
  throw Exception(Message);
}
