#include "grid/formula/ScannedFormula.h"

#include <iterator>
#include <vector>

#include "grid/formula/TabrixExpression.h"
#include "grid/model/SheetText.h"
#include "grid/model/TabrixStoredCell.h"
#include "platform/system/Exceptions.h"
#include "platform/system/FormatSettings.h"
#include "platform/system/TextConvert.h"

namespace {

// An A1 name without a grid part that reads as a position; a name that does not (or whose row
// number overflows) is left for the evaluator to fail on as it reads it.
void ResolveReference(const WideString& Name, TScannedToken& Token) {
  if (Name.find(u'!') != WideString::npos || !IsA1Name(Name)) return;
  try {
    Token.Resolved = ParseA1Name(Name, Token.Col, Token.Row);
  } catch (const Exception&) {
    Token.Resolved = false;
  }
}

}  // namespace

std::shared_ptr<const TScannedFormula> TScannedFormula::Scan(const WideString& Formula) {
  auto scanned = std::make_shared<TScannedFormula>();
  scanned->FDecimalSeparator = FormatSettings.DecimalSeparator;
  scanned->FListSeparator = FormatSettings.ListSeparator;
  // The tokens are gathered in buffers kept from scan to scan and copied out at their exact size:
  // growing the kept vectors token by token would allocate several times for every formula.
  thread_local std::vector<TScannedToken> tokens;
  thread_local std::vector<WideString> texts;
  tokens.clear();
  texts.clear();
  // A formula object of its own, so that a scanning failure leaves the evaluating one untouched.
  TTabrixExpression scanner(nullptr);
  scanner.BeginScan(Formula);
  while (true) {
    TScannedToken token;
    try {
      scanner.NextToken();
    } catch (const Exception& failure) {
      scanned->FFailure = failure.Message;
      tokens.push_back(token);
      break;
    }
    token.Kind = scanner.GetToken();
    const WideString& text = scanner.GetTokenText();
    if (token.Kind == tokenNum) {
      token.Resolved = TryStrToFloat(text, token.Number);
    } else if (token.Kind == tokenString || token.Kind == tokenIdent) {
      token.Text = static_cast<int32_t>(texts.size());
      texts.push_back(text);
    }
    if (token.Kind == tokenIdent) {
      token.Function = static_cast<int16_t>(scanner.FindFunction(text));
      ResolveReference(text, token);
    }
    tokens.push_back(token);
    if (token.Kind == tokenEol) break;
  }
  scanned->FTokens.assign(tokens.begin(), tokens.end());
  scanned->FTexts.assign(std::make_move_iterator(texts.begin()), std::make_move_iterator(texts.end()));
  return scanned;
}

bool TScannedFormula::FitsLocale() const {
  return FDecimalSeparator == FormatSettings.DecimalSeparator && FListSeparator == FormatSettings.ListSeparator;
}

std::shared_ptr<const TScannedFormula> ScannedFormulaOf(TTabrixStoredCell* Cell) {
  if (Cell->ReadFFormula().empty()) return nullptr;
  const std::shared_ptr<const TScannedFormula>& kept = Cell->ReadFScannedFormula();
  if (kept && kept->FitsLocale()) return kept;
  std::shared_ptr<const TScannedFormula> scanned = TScannedFormula::Scan(Cell->ReadFFormula());
  Cell->WriteFScannedFormula(scanned);
  return scanned;
}
