// Identifiers in formulas: the error literal #REF!, calls of built-in functions with their
// argument lists, cell references and unknown names.
#include <array>
#include <utility>
#include <vector>

#include "grid/formula/TabrixExpression.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixValues.h"
#include "platform/system/TextEncoding.h"

namespace {

struct TCallRoutine {
  std::array<Variant, 4>& Arguments;
  Variant& ArgumentList;
  Variant& Result;
  void operator()(TFunctionHandler0 Handler) const { Handler(Result); }
  void operator()(TFunctionHandler1 Handler) const { Handler(Arguments[0], Result); }
  void operator()(TFunctionHandler2 Handler) const { Handler(Arguments[0], Arguments[1], Result); }
  void operator()(TFunctionHandler3 Handler) const { Handler(Arguments[0], Arguments[1], Arguments[2], Result); }
  void operator()(TFunctionHandler4 Handler) const {
    Handler(Arguments[0], Arguments[1], Arguments[2], Arguments[3], Result);
  }
  void operator()(TFunctionHandlerList Handler) const { Handler.Routine(ArgumentList, Result); }
};

// Whether an operand followed by this token goes only to an operator or to the formula's end,
// which both take a one-cell range's value; the operators are the last token kinds.
bool TakesValueOnly(TTabrixToken Next) { return Next == tokenEol || Next >= tokenPlus; }

}  // namespace

void TTabrixExpression::ParseIdentifier() {
  const TScannedToken& token = *FScannedToken;
  NextToken();
  // A reference that shifts names no built-in function: its own name is made only to be looked up
  // among functions registered besides.
  if (token.Shifts && !FBuiltInFunctions) return ParseNamedIdentifier(token, ReferenceName(token));
  ParseNamedIdentifier(token, FScanned->TextOf(token));
}

void TTabrixExpression::ParseNamedIdentifier(const TScannedToken& Token, const WideString& Name) {
  // A function name or a position is never the error literal, whose text need not be read then.
  if (!Token.Resolved && Token.Function < 0 && Name == u"#REF!") return PushOperand(ErrorValue(kErrorRef));
  // Function names win over cell names of the same form (LOG10, ATAN2).
  const int index = FBuiltInFunctions ? Token.Function : FindFunction(Name);
  if (index >= 0) {
    const TTabrixFunction& function = (*FFunctions)[index];
    if (!TrySumOfOneRange(function)) CallFunction(function, ParseArguments(function.ArgumentKind, Name));
  } else if (Token.Resolved || IsA1Name(Name)) {
    if (FToken == tokenColon) {
      NextToken();
      PushRange(Token, FToken == tokenIdent ? FScannedToken : nullptr);
      NextToken();
    } else if (Token.Resolved && TakesValueOnly(FToken)) {
      // The operator, or the end, would take the value out of the one-cell range anyway.
      PushOperand(ReferencedValue(FGrid, ReferenceCol(Token), ReferenceRow(Token)));
    } else {
      PushRange(Token, &Token);
    }
  } else {
    // An unknown name still has its arguments evaluated; they are then dropped.
    const int count = ParseUnknownArguments();
    Variant dropped;
    for (int i = 0; i < count; ++i) PopOperand(dropped);
    PushOperand(ErrorValue(kErrorName));
  }
}

void TTabrixExpression::CallFunction(const TTabrixFunction& Function, int ArgumentCount) {
  std::array<Variant, 4> arguments;
  Variant argumentList;
  if (Function.ArgumentKind > 0) {
    for (int i = ArgumentCount - 1; i >= 0; --i) PopOperand(arguments[i]);
  } else if (Function.ArgumentKind < 0) {
    // The arguments move from the stack into the list, the last one first.
    std::vector<Variant> list(static_cast<size_t>(ArgumentCount));
    for (int i = ArgumentCount - 1; i >= 0; --i) PopOperand(list[i]);
    argumentList = VarArrayOf(1, std::move(list));
  }
  Variant result;
  Guarded([&] { std::visit(TCallRoutine{arguments, argumentList, result}, Function.Handler); });
  PushOperand(std::move(result));
}

void TTabrixExpression::ParseOneArgument() {
  NextToken();
  ParseExpression();
}

void TTabrixExpression::ExpectToken(TTabrixToken Kind, int Code) {
  if (FToken != Kind) RaiseExpressionError(Code);
}

void TTabrixExpression::ExpectEndOfList(int Code) {
  ExpectToken(tokenRightPar, Code);
  NextToken();
}

void TTabrixExpression::ExpectSeparatorOrEnd(int Code) {
  if (FToken != tokenRightPar && FToken != tokenListSeparator) RaiseExpressionError(Code);
}

int TTabrixExpression::ParseArguments(TArgumentKind ArgumentKind, const WideString& Name) {
  if (FToken != tokenLeftPar) {
    // Only the two logical constants may be written without parentheses.
    if (ArgumentKind == akNoArguments && (Name == u"TRUE" || Name == u"FALSE")) return 0;
    RaiseExpressionError(eeLeftParenthesis);
  }
  int count = 0;
  switch (ArgumentKind) {
    case akNoArguments: NextToken(); break;
    case akOneOrMore:
      do {
        ParseOneArgument();
        ExpectSeparatorOrEnd(eeListSeparator);
        ++count;
      } while (FToken != tokenRightPar);
      break;
    case akOneOrTwo:
      ParseOneArgument();
      ExpectSeparatorOrEnd(eeListSeparator);
      count = 1;
      if (FToken == tokenListSeparator) {
        ParseOneArgument();
        count = 2;
      }
      break;
    case akTwoOrThree:
      ParseOneArgument();
      ExpectToken(tokenListSeparator, eeListSeparator);
      ParseOneArgument();
      ExpectSeparatorOrEnd(eeListSeparator);
      count = 2;
      if (FToken == tokenListSeparator) {
        NextToken();
        // A separator right before the closing parenthesis passes an empty third argument.
        if (FToken == tokenRightPar) {
          PushOperand(Unassigned);
        } else {
          ParseExpression();
        }
        count = 3;
      }
      break;
    case akOneToThree:
      ParseOneArgument();
      ExpectSeparatorOrEnd(eeListSeparator);
      count = 1;
      if (FToken == tokenListSeparator) {
        ParseOneArgument();
        ExpectSeparatorOrEnd(eeRightParenthesis);
        count = 2;
        if (FToken == tokenListSeparator) {
          ParseOneArgument();
          count = 3;
        }
      }
      break;
    case akThreeOrFour:
      ParseOneArgument();
      ExpectToken(tokenListSeparator, eeListSeparator);
      ParseOneArgument();
      ExpectToken(tokenListSeparator, eeListSeparator);
      ParseOneArgument();
      ExpectSeparatorOrEnd(eeListSeparator);
      count = 3;
      if (FToken == tokenListSeparator) {
        ParseOneArgument();
        count = 4;
      }
      break;
    case akOne:
    case akTwo:
    case akThree:
    case akFour:
      for (count = 1; count <= ArgumentKind; ++count) {
        ParseOneArgument();
        if (count < ArgumentKind) ExpectToken(tokenListSeparator, eeListSeparator);
      }
      count = ArgumentKind;
      break;
  }
  ExpectEndOfList(eeRightParenthesis);
  return count;
}

int TTabrixExpression::ParseUnknownArguments() {
  if (FToken != tokenLeftPar) return 0;
  int count = 0;
  while (true) {
    NextToken();
    if (FToken == tokenRightPar) break;
    ParseExpression();
    ExpectSeparatorOrEnd(eeListSeparator);
    ++count;
    if (FToken == tokenRightPar) break;
  }
  NextToken();
  return count;
}
