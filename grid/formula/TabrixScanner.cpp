// The scanner: cuts formula text into numbers, string literals, identifiers and operators, and
// works out what the tokens say that does not depend on the grid.
#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>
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

// Where the plain reference that Text holds from From on ends, the identifier ending with it; its
// position goes to Token. 0 when the identifier there is no plain reference.
size_t PlainReferenceEnd(std::u16string_view Text, size_t From, TScannedToken& Token) {
  const auto inRange = [](WideChar C, WideChar First, WideChar Last) {
    return static_cast<unsigned>(C - First) <= static_cast<unsigned>(Last - First);
  };
  const size_t size = Text.size();
  size_t at = From;
  int col = 0;
  for (const size_t lettersEnd = std::min(size, From + kPlainLetters + 1);
       at < lettersEnd && inRange(Text[at], u'A', u'Z'); ++at) {
    col = col * kLetterCount + (Text[at] - u'A' + 1);
  }
  if (at == From || at - From > kPlainLetters || at == size || !inRange(Text[at], u'1', u'9')) return 0;
  int row = 0;
  for (const size_t digitsEnd = std::min(size, at + kPlainDigits); at < digitsEnd && inRange(Text[at], u'0', u'9');
       ++at) {
    row = row * kDecimalBase + (Text[at] - u'0');
  }
  if (at < size && IsIdentChar(Text[at])) return 0;
  Token.Resolved = true;
  Token.Col = col;
  Token.Row = row;
  return at;
}

bool ReadPlainReference(std::u16string_view Name, TScannedToken& Token) {
  return PlainReferenceEnd(Name, 0, Token) != 0;
}

// Whether a plain reference is the name of a built-in function (LOG10), which a call then means.
bool NamesFunction(const TScannedToken& Reference) {
  static const std::vector<std::pair<int32_t, int32_t>> functions = [] {
    std::vector<std::pair<int32_t, int32_t>> positions;
    for (const TFunctionCatalogueEntry& entry : FunctionCatalogue()) {
      TScannedToken token;
      if (ReadPlainReference(entry.Name, token)) positions.emplace_back(token.Col, token.Row);
    }
    return positions;
  }();
  return std::find(functions.begin(), functions.end(), std::pair{Reference.Col, Reference.Row}) != functions.end();
}

// An A1 name without a grid part that reads as a position; a name that does not (or whose row
// number overflows) is left for the evaluator to fail on as it reads it. A plain reference that
// names no function shifts.
void ResolveReference(const WideString& Name, TScannedToken& Token) {
  if (ReadPlainReference(Name, Token)) {
    Token.Shifts = Token.Function < 0;
    return;
  }
  if (Name.find(u'!') != WideString::npos || !IsA1Name(Name)) return;
  try {
    Token.Resolved = ParseA1Name(Name, Token.Col, Token.Row);
  } catch (const Exception&) {
    Token.Resolved = false;
  }
}

// Reads formula text token by token, blanks between tokens skipped. An identifier's and a
// literal's text go to the formula's texts, and where a reference that shifts stands to its slots.
class TFormulaScanner {
 public:
  using TSlot = TScannedFormula::TReferenceSlot;
  TFormulaScanner(const WideString& Text, std::vector<WideString>& Texts, std::vector<TSlot>& Slots)
      : FText(Text), FTexts(Texts), FSlots(Slots), FListSeparator(WideListSeparator()) {}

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
    if (Token.Shifts) FSlots.push_back(TSlot{start, FAt, Token.Col, Token.Row});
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
  std::vector<TSlot>& FSlots;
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
  thread_local std::vector<TReferenceSlot> keptSlots;
  std::vector<TScannedToken>& tokens = keptTokens;
  std::vector<WideString>& texts = keptTexts;
  std::vector<TReferenceSlot>& slots = keptSlots;
  tokens.clear();
  texts.clear();
  slots.clear();
  TFormulaScanner scanner(Formula, texts, slots);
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
  scanned->FText = Formula;
  scanned->FSlots.assign(slots.begin(), slots.end());
  return scanned;
}

// The text between the references is compared as it stands, so the scanner meets each of Formula's
// references where it met the scanned one's, in the same state; a reference is then read as the
// scanner reads an identifier.
bool TScannedFormula::ReadsShifted(const WideString& Formula, int32_t& ColShift, int32_t& RowShift) const {
  const std::u16string_view other(Formula);
  // Most stretches between references are a few characters: compared in place.
  const auto sameText = [&](size_t OwnFrom, size_t OwnTo, size_t OtherFrom) {
    if (other.size() - OtherFrom < OwnTo - OwnFrom) return false;
    for (size_t i = OwnFrom, j = OtherFrom; i < OwnTo; ++i, ++j) {
      if (FText[i] != other[j]) return false;
    }
    return true;
  };
  size_t ownAt = 0;
  size_t otherAt = 0;
  for (size_t i = 0; i < FSlots.size(); ++i) {
    const TReferenceSlot& slot = FSlots[i];
    if (!sameText(ownAt, slot.Start, otherAt)) return false;
    otherAt += slot.Start - ownAt;
    TScannedToken reference;
    const size_t end = PlainReferenceEnd(other, otherAt, reference);
    if (end == 0 || NamesFunction(reference)) return false;
    // A number just before reads an exponent's letter on.
    if (IsExponentLetter(other[otherAt]) != IsExponentLetter(FText[slot.Start])) return false;
    if (i == 0) {
      ColShift = reference.Col - slot.Col;
      RowShift = reference.Row - slot.Row;
    } else if (reference.Col - slot.Col != ColShift || reference.Row - slot.Row != RowShift) {
      return false;
    }
    ownAt = slot.End;
    otherAt = end;
  }
  if (FSlots.empty()) ColShift = RowShift = 0;
  return other.size() - otherAt == FText.size() - ownAt && sameText(ownAt, FText.size(), otherAt);
}
