// Cell links: formula references that name cell objects instead of positions while rows or
// columns move.

#include "grid/formula/FormulaCharacters.h"
#include "grid/formula/FormulaReferences.h"
#include "grid/formula/FormulaText.h"
#include "grid/model/FormulaSheet.h"
#include "grid/model/TabrixDualCollection.h"
#include "grid/model/TabrixStoredCell.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TextConvert.h"

namespace {

constexpr WideChar kLinkMark = 27;
constexpr size_t kLinkLength = 11;
constexpr size_t kTokenDigits = 8;

int HexDigitValue(WideChar C) {
  if (C >= u'0' && C <= u'9') return C - u'0';
  if (C >= u'A' && C <= u'F') return C - u'A' + 10;
  return -1;
}

bool IsFlag(WideChar C) { return C == u'0' || C == u'1'; }

// The token of a well-formed link starting at Start, or 0.
uint32_t ReadLinkToken(const WideString& Text, size_t Start) {
  if (Start + kLinkLength > Text.size() || !IsFlag(Text[Start + 1]) || !IsFlag(Text[Start + 2])) return 0;
  uint32_t token = 0;
  for (size_t i = Start + 3; i < Start + kLinkLength; ++i) {
    const int digit = HexDigitValue(Text[i]);
    if (digit < 0) return 0;
    token = token * 16 + static_cast<uint32_t>(digit);
  }
  return token;
}

// The end of the colon that joins two corners of a range, with the blanks around it, at From;
// From itself when there is none.
size_t SkipRangeColon(const WideString& Text, size_t From) {
  size_t i = From;
  while (i < Text.size() && IsBlank(Text[i])) ++i;
  if (i == Text.size() || Text[i] != u':') return From;
  ++i;
  while (i < Text.size() && IsBlank(Text[i])) ++i;
  return i;
}

WideString TokenText(uint32_t Token) {
  const AnsiString digits = IntToHex(Token, kTokenDigits);
  return WideString(digits.begin(), digits.end());
}

}  // namespace

uint32_t TTabrixCellLinks::TokenOf(TTabrixStoredCell* Cell) {
  const auto found = FTokens.find(Cell);
  if (found != FTokens.end()) return found->second;
  FCells.push_back(Cell);
  const auto token = static_cast<uint32_t>(FCells.size());
  FTokens.emplace(Cell, token);
  return token;
}

WideString TTabrixCellLinks::FormulaNamesToLinks(const WideString& Formula) {
  return RewriteOperands(Formula, [this](const TOperandText& Operand) -> WideString {
    // A range of another grid is copied whole: its second corner names no cell of this one.
    if (ReadsOtherGrid(Operand)) return Operand.First + Operand.Separator + Operand.Last;
    const WideString tail = Operand.Last.empty() ? WideString() : Operand.Separator + LinkOf(Operand.Last);
    return LinkOf(Operand.First) + tail;
  });
}

WideString TTabrixCellLinks::LinkOf(const WideString& Identifier) {
  TCellReferenceParts parts;
  if (!IsOwnCellReference(Identifier) || !SplitCellReference(Identifier, parts)) return Identifier;
  TTabrixStoredCell* cell = nullptr;
  try {
    cell = FGrid->SheetCellByName(Identifier);
  } catch (const EInvalidGridOperation&) {
    // Left as a name, the reference still evaluates (to an invalid cell reference) later.
    return Identifier;
  }
  WideString link(1, kLinkMark);
  link += parts.AbsoluteCol ? u'1' : u'0';
  link += parts.AbsoluteRow ? u'1' : u'0';
  return link + TokenText(TokenOf(cell));
}

bool TTabrixCellLinks::ReadLink(const WideString& Text, size_t At, TCellReferenceParts& Parts) const {
  const uint32_t token = At < Text.size() && Text[At] == kLinkMark ? ReadLinkToken(Text, At) : 0;
  if (token == 0 || token > FCells.size()) return false;
  // The cell's current A1 numbers. A heading cell has none: one of them is 0 then, as it is for a
  // merged cell that starts in the heading row or column.
  const TTabrixStoredCell* cell = FCells[token - 1];
  const int headings = FGrid->SheetHeadings();
  Parts.Col = cell->GetAbsoluteCol() + 1 - headings;
  Parts.Row = cell->GetAbsoluteRow() + 1 - headings;
  Parts.AbsoluteCol = Text[At + 1] == u'1';
  Parts.AbsoluteRow = Text[At + 2] == u'1';
  return true;
}

WideString TTabrixCellLinks::FormulaLinksToNames(const WideString& Formula) const {
  WideString result;
  size_t i = 0;
  while (i < Formula.size()) {
    TCellReferenceParts first;
    if (!ReadLink(Formula, i, first)) {
      result += Formula[i++];
      continue;
    }
    i += kLinkLength;
    // A reference to a heading cell becomes #REF!, and a range with a corner in the headings keeps
    // what is left of it, as when the headings are switched on.
    const size_t next = SkipRangeColon(Formula, i);
    TCellReferenceParts last;
    if (next != i && ReadLink(Formula, next, last)) {
      result += JoinRangeReference(first, Formula.substr(i, next - i), last);
      i = next + kLinkLength;
    } else {
      result += JoinCellReference(first);
    }
  }
  return result;
}

void TTabrixCellLinks::LinkAllFormulas() {
  TTabrixDualCollection* cells = FGrid->SheetCells();
  // Naming a cell may add one to the store, so the formula cells are gathered first.
  std::vector<TTabrixStoredCell*> formulaCells;
  for (int i = 0; i < cells->GetCount(); ++i) {
    auto* cell = static_cast<TTabrixStoredCell*>(cells->GetItem(i));
    if (!cell->ReadFFormula().empty()) formulaCells.push_back(cell);
  }
  for (TTabrixStoredCell* cell : formulaCells) cell->WriteFFormula(FormulaNamesToLinks(cell->ReadFFormula()));
}

void TTabrixCellLinks::NameAllFormulas() {
  TTabrixDualCollection* cells = FGrid->SheetCells();
  for (int i = 0; i < cells->GetCount(); ++i) {
    auto* cell = static_cast<TTabrixStoredCell*>(cells->GetItem(i));
    const WideString formula = cell->ReadFFormula();
    if (!formula.empty()) cell->WriteFFormula(FormulaLinksToNames(formula));
  }
}
