// The scanner of the formula object: cuts formula text into numbers, string literals,
// identifiers and operators.
#include <array>

#include "grid/formula/FormulaCharacters.h"
#include "grid/formula/TabrixExpression.h"
#include "grid/model/SheetText.h"

void TTabrixExpression::BeginScan(const WideString& Text) {
  FScanned.reset();
  FScannedToken = nullptr;
  FExpression = Text;
  FPosition = 1;
  FCurrentChar = FExpression.empty() ? 0 : FExpression[0];
  FTokenText.clear();
  FToken = tokenStart;
}

bool TTabrixExpression::AtEnd() const { return static_cast<size_t>(FPosition) > FExpression.size(); }

void TTabrixExpression::Advance() {
  ++FPosition;
  FCurrentChar = AtEnd() ? 0 : FExpression[FPosition - 1];
}

WideChar TTabrixExpression::CharAfterCurrent() const {
  return static_cast<size_t>(FPosition) < FExpression.size() ? FExpression[FPosition] : 0;
}

void TTabrixExpression::ScanTextToken() {
  FTokenText.clear();
  FToken = tokenStart;
  // The locale may change between two formulas; the separator is read afresh every time.
  const WideChar listSeparator = WideListSeparator();
  while (FToken < tokenEol) {
    const WideChar c = FCurrentChar;
    switch (FToken) {
      case tokenStart: ScanStartState(listSeparator); break;
      case tokenInIdent: {
        // The rest of the name in one step: names are most of what a formula is made of.
        const size_t start = static_cast<size_t>(FPosition) - 1;
        size_t end = start;
        while (end < FExpression.size() && IsIdentChar(FExpression[end])) ++end;
        FTokenText.append(FExpression, start, end - start);
        FPosition = static_cast<int32_t>(end) + 1;
        FCurrentChar = AtEnd() ? 0 : FExpression[end];
        FToken = tokenIdent;
        break;
      }
      case tokenInNum:
        if (!AtEnd() && IsNumberChar(c)) {
          FTokenText.push_back(c);
          Advance();
        } else if (!AtEnd() && IsExponentLetter(c)) {
          FTokenText.push_back(c);
          Advance();
          FToken = tokenInSign;
        } else {
          FToken = tokenNum;
        }
        break;
      case tokenInString:
        // A literal left open would otherwise swallow the end of the text.
        if (AtEnd()) RaiseExpressionError(eeInvalidExpression);
        if (c != u'"') {
          FTokenText.push_back(c);
          Advance();
        } else if (CharAfterCurrent() == u'"') {
          FTokenText.push_back(u'"');
          Advance();
          Advance();
        } else {
          Advance();
          FToken = tokenString;
        }
        break;
      case tokenInSign:
        if (AtEnd() || !(c == u'+' || c == u'-' || IsNumberChar(c))) RaiseExpressionError(eeFloatingPointNumber);
        FTokenText.push_back(c);
        Advance();
        FToken = tokenInExp;
        break;
      case tokenInExp:
        if (!AtEnd() && IsNumberChar(c)) {
          FTokenText.push_back(c);
          Advance();
        } else {
          FToken = tokenNum;
        }
        break;
      default: FToken = tokenEol; break;
    }
  }
}

void TTabrixExpression::ScanStartState(WideChar ListSeparator) {
  const WideChar c = FCurrentChar;
  if (AtEnd()) {
    FToken = tokenEol;
  } else if (IsBlank(c)) {
    Advance();
  } else if (IsIdentStart(c)) {
    FTokenText.push_back(c);
    FToken = tokenInIdent;
    Advance();
  } else if (IsNumberChar(c)) {
    FTokenText.push_back(c);
    FToken = tokenInNum;
    Advance();
  } else if (c == u'"') {
    FToken = tokenInString;
    Advance();
  } else {
    ScanOperator(ListSeparator);
  }
}

void TTabrixExpression::ScanOperator(WideChar ListSeparator) {
  // Positions in this list give the token kinds from tokenLeftPar on.
  const std::array<WideChar, 13> operators{u'(', u')', ListSeparator, u':', u'+', u'-', u'*',
                                           u'/', u'^', u'&',          u'=', u'<', u'>'};
  const WideChar c = FCurrentChar;
  FTokenText.push_back(c);
  size_t index = 0;
  while (index < operators.size() && operators[index] != c) ++index;
  if (index == operators.size()) RaiseExpressionError(eeUnknownCharacter);
  FToken = static_cast<TTabrixToken>(tokenLeftPar + index);
  const WideChar next = CharAfterCurrent();
  if (c == u'>' && next == u'=') {
    FToken = tokenGreaterThanOrEqualTo;
    Advance();
  } else if (c == u'<' && next == u'=') {
    FToken = tokenLessThanOrEqualTo;
    Advance();
  } else if (c == u'<' && next == u'>') {
    FToken = tokenInequality;
    Advance();
  }
  Advance();
}
