// The scanner: cuts formula text into numbers, string literals, identifiers and operators, and
// works out what the tokens say that does not depend on the grid.
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

#include "grid/formula/FormulaCharacters.h"
#include "grid/formula/FunctionCatalogue.h"
#include "grid/formula/ScannedFormula.h"
#include "grid/formula/TabrixExpression.h"
#include "grid/model/SheetText.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextConvert.h"

namespace {

// Up to this many digits a number is a double exactly.
constexpr size_t kExactDigits = 15;
constexpr int kDecimalBase = 10;

// The value of a number's text: a plain run of digits is read in place, anything else through the
// general conversion, which gives the same value for such a run.
bool ReadNumber(std::u16string_view Text, double& Number) {
  if (Text.empty() || Text.size() > kExactDigits) return TryStrToFloat(WideString(Text), Number);
  double value = 0;
  for (const WideChar c : Text) {
    if (c < u'0' || c > u'9') return TryStrToFloat(WideString(Text), Number);
    value = value * kDecimalBase + (c - u'0');
  }
  Number = value;
  return true;
}

// Most names are plain references: up to three capital letters, then a row number of up to seven
// digits without a leading zero. Such a name always reads as a position, here in one pass.
constexpr size_t kPlainLetters = 3;
constexpr size_t kPlainDigits = 7;
constexpr int kLetterCount = 26;

bool ReadPlainReference(const WideString& Name, TScannedToken& Token) {
  size_t letters = 0;
  int col = 0;
  for (; letters <= kPlainLetters && letters < Name.size() && Name[letters] >= u'A' && Name[letters] <= u'Z';
       ++letters) {
    col = col * kLetterCount + (Name[letters] - u'A' + 1);
  }
  const size_t digits = Name.size() - letters;
  if (letters == 0 || letters > kPlainLetters || digits == 0 || digits > kPlainDigits || Name[letters] == u'0') {
    return false;
  }
  int row = 0;
  for (size_t i = letters; i < Name.size(); ++i) {
    if (Name[i] < u'0' || Name[i] > u'9') return false;
    row = row * kDecimalBase + (Name[i] - u'0');
  }
  Token.Resolved = true;
  Token.Col = col;
  Token.Row = row;
  return true;
}

// An A1 name without a grid part that reads as a position; a name that does not (or whose row
// number overflows) is left for the evaluator to fail on as it reads it.
void ResolveReference(const WideString& Name, TScannedToken& Token) {
  if (ReadPlainReference(Name, Token)) return;
  if (Name.find(u'!') != WideString::npos || !IsA1Name(Name)) return;
  try {
    Token.Resolved = ParseA1Name(Name, Token.Col, Token.Row);
  } catch (const Exception&) {
    Token.Resolved = false;
  }
}

// Reads formula text token by token, blanks between tokens skipped. An identifier's and a
// literal's text go to the formula's texts.
class TFormulaScanner {
 public:
  TFormulaScanner(const WideString& Text, std::vector<WideString>& Texts)
      : FText(Text), FTexts(Texts), FListSeparator(WideListSeparator()) {}

  // Reads the next token into Token; false when the text fails to scan there, with Failure the
  // expression error.
  bool Next(TScannedToken& Token, TExpressionError& Failure) {
    while (FAt < FText.size() && IsBlank(FText[FAt])) ++FAt;
    if (FAt == FText.size()) {
      Token.Kind = tokenEol;
      return true;
    }
    const WideChar c = FText[FAt];
    if (IsIdentStart(c)) {
      ReadIdentifier(Token);
      return true;
    }
    if (IsNumberChar(c)) return ReadNumberToken(Token, Failure);
    if (c == u'"') return ReadLiteral(Token, Failure);
    return ReadOperator(Token, Failure);
  }

 private:
  size_t RunEnd(size_t From, bool (*InRun)(WideChar)) const {
    while (From < FText.size() && InRun(FText[From])) ++From;
    return From;
  }

  // "!" belongs to the name, so that a reference into another grid is one identifier.
  void ReadIdentifier(TScannedToken& Token) {
    const size_t start = FAt;
    FAt = RunEnd(FAt, IsIdentChar);
    Token.Kind = tokenIdent;
    Token.Text = static_cast<int32_t>(FTexts.size());
    const WideString& name = FTexts.emplace_back(FText, start, FAt - start);
    Token.Function = static_cast<int16_t>(BuiltInFunctionIndex(name));
    ResolveReference(name, Token);
  }

  // Digits and decimal separators, then perhaps an exponent: its letter, a sign or a digit, and
  // more digits. Whether the text reads as a number the evaluator finds out when it gets there.
  bool ReadNumberToken(TScannedToken& Token, TExpressionError& Failure) {
    const size_t start = FAt;
    FAt = RunEnd(FAt, IsNumberChar);
    if (FAt < FText.size() && IsExponentLetter(FText[FAt])) {
      ++FAt;
      const WideChar sign = FAt < FText.size() ? FText[FAt] : 0;
      if (FAt == FText.size() || !(sign == u'+' || sign == u'-' || IsNumberChar(sign))) {
        Failure = eeFloatingPointNumber;
        return false;
      }
      FAt = RunEnd(FAt + 1, IsNumberChar);
    }
    Token.Kind = tokenNum;
    Token.Resolved = ReadNumber(std::u16string_view(FText).substr(start, FAt - start), Token.Number);
    return true;
  }

  // Doubled quotes stand for one quote inside the literal.
  bool ReadLiteral(TScannedToken& Token, TExpressionError& Failure) {
    WideString text;
    for (++FAt;; FAt += 2) {
      const size_t quote = FText.find(u'"', FAt);
      // A literal left open would otherwise swallow the end of the text.
      if (quote == WideString::npos) {
        Failure = eeInvalidExpression;
        return false;
      }
      text.append(FText, FAt, quote - FAt);
      FAt = quote;
      if (FAt + 1 == FText.size() || FText[FAt + 1] != u'"') break;
      text.push_back(u'"');
    }
    ++FAt;
    Token.Kind = tokenString;
    Token.Text = static_cast<int32_t>(FTexts.size());
    FTexts.push_back(std::move(text));
    return true;
  }

  bool ReadOperator(TScannedToken& Token, TExpressionError& Failure) {
    // Positions in this list give the token kinds from tokenLeftPar on.
    const std::array<WideChar, 13> operators{u'(', u')', FListSeparator, u':', u'+', u'-', u'*',
                                             u'/', u'^', u'&',           u'=', u'<', u'>'};
    const WideChar c = FText[FAt++];
    size_t index = 0;
    while (index < operators.size() && operators[index] != c) ++index;
    if (index == operators.size()) {
      Failure = eeUnknownCharacter;
      return false;
    }
    Token.Kind = static_cast<TTabrixToken>(tokenLeftPar + index);
    const WideChar next = FAt < FText.size() ? FText[FAt] : 0;
    if (c == u'>' && next == u'=') {
      Token.Kind = tokenGreaterThanOrEqualTo;
    } else if (c == u'<' && next == u'=') {
      Token.Kind = tokenLessThanOrEqualTo;
    } else if (c == u'<' && next == u'>') {
      Token.Kind = tokenInequality;
    } else {
      return true;
    }
    ++FAt;
    return true;
  }

  const WideString& FText;
  std::vector<WideString>& FTexts;
  const WideChar FListSeparator;
  size_t FAt = 0;
};

}  // namespace

std::shared_ptr<const TScannedFormula> TScannedFormula::Scan(const WideString& Formula) {
  auto scanned = std::make_shared<TScannedFormula>();
  scanned->FDecimalSeparator = FormatSettings.DecimalSeparator;
  scanned->FListSeparator = FormatSettings.ListSeparator;
  // The tokens and texts are gathered in buffers kept from scan to scan and copied out at their
  // exact size: growing the kept vectors one by one would allocate several times for every formula.
  thread_local std::vector<TScannedToken> keptTokens;
  thread_local std::vector<WideString> keptTexts;
  std::vector<TScannedToken>& tokens = keptTokens;
  std::vector<WideString>& texts = keptTexts;
  tokens.clear();
  texts.clear();
  TFormulaScanner scanner(Formula, texts);
  while (true) {
    TScannedToken token;
    TExpressionError failure = eeInvalidExpression;
    if (!scanner.Next(token, failure)) {
      scanned->FFailure = ExpressionErrorMessage(failure);
      tokens.push_back(TScannedToken{});
      break;
    }
    tokens.push_back(token);
    if (token.Kind == tokenEol) break;
  }
  scanned->FTokens.assign(tokens.begin(), tokens.end());
  scanned->FTexts.assign(std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
  return scanned;
}
