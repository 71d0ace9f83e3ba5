// Find and replace over the cells' display texts. The search walks cell by cell from the current
// cell, row by row, forward or backward over the listed columns, and stops at the grid's edge:
// it never wraps around. It keeps no state: the current cell is where the next search starts.
#include <algorithm>

#include "grid/core/Tabrix.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/SheetText.h"

namespace {

// Letters (characters that have a case), digits and the underscore make up words.
bool IsWordChar(WideChar C) { return (C >= u'0' && C <= u'9') || C == u'_' || WideCharUpper(C) != WideCharLower(C); }

// The first place from From on where Pattern stands in Text as a whole word (neither end touches
// another word character), or npos. Both texts are already in the case the search compares.
size_t FindWholeWord(const WideString& Text, const WideString& Pattern, size_t From) {
  for (size_t at = Text.find(Pattern, From); at != WideString::npos; at = Text.find(Pattern, at + 1)) {
    const size_t end = at + Pattern.size();
    const bool startsWord = at == 0 || !IsWordChar(Text[at - 1]) || !IsWordChar(Pattern.front());
    const bool endsWord = end == Text.size() || !IsWordChar(Text[end]) || !IsWordChar(Pattern.back());
    if (startsWord && endsWord) return at;
  }
  return WideString::npos;
}

WideString InSearchCase(const WideString& Text, bool MatchCase) { return MatchCase ? Text : UpperCaseWide(Text); }

bool ContainsWholeWord(const WideString& Text, const WideString& Pattern, bool MatchCase) {
  return FindWholeWord(InSearchCase(Text, MatchCase), InSearchCase(Pattern, MatchCase), 0) != WideString::npos;
}

// Text with every whole-word occurrence of Pattern replaced; a part of a longer word stays as it
// is. Upper-casing keeps every character in its place, so the places found apply to Text itself.
WideString ReplaceWholeWords(const WideString& Text, const WideString& Pattern, const WideString& Replacement,
                             bool MatchCase) {
  const WideString text = InSearchCase(Text, MatchCase);
  const WideString pattern = InSearchCase(Pattern, MatchCase);
  WideString replaced;
  size_t copied = 0;
  for (size_t at = FindWholeWord(text, pattern, 0); at != WideString::npos; at = FindWholeWord(text, pattern, copied)) {
    replaced.append(Text, copied, at - copied).append(Replacement);
    copied = at + pattern.size();
  }
  return replaced.append(Text, copied, WideString::npos);
}

// Text with every occurrence of Pattern replaced, or with only the whole-word ones.
WideString ReplacedText(const WideString& Text, const WideString& Pattern, const WideString& Replacement,
                        bool WholeWords, bool MatchCase) {
  if (WholeWords) return ReplaceWholeWords(Text, Pattern, Replacement, MatchCase);
  WideString replaced;
  WideStringReplace(Text, Pattern, Replacement, replaced, rfReplaceAll | (MatchCase ? 0 : rfIgnoreCase));
  return replaced;
}

bool Contains(const WideString& Text, const WideString& Pattern, bool MatchCase) {
  if (MatchCase) return Text.find(Pattern) != WideString::npos;
  return UpperCaseWide(Text).find(UpperCaseWide(Pattern)) != WideString::npos;
}

}  // namespace

bool TTabrix::Find(const WideString& FindText, TFindOptions Options) { return FindEx(FindText, Options, {-1}); }

bool TTabrix::FindEx(const WideString& FindText, TFindOptions Options, const std::vector<int>& Columns) {
  Options.Exclude(frReplace).Exclude(frReplaceAll);
  return DoFindAndReplace(FindText, WideString(), Options, Columns);
}

bool TTabrix::FindAndReplace(const WideString& FindText, const WideString& ReplaceText, TFindOptions Options) {
  return FindAndReplaceEx(FindText, ReplaceText, Options, {-1});
}

bool TTabrix::FindAndReplaceEx(const WideString& FindText, const WideString& ReplaceText, TFindOptions Options,
                               const std::vector<int>& Columns) {
  return DoFindAndReplace(FindText, ReplaceText, Options, Columns);
}

bool TTabrix::DoFindAndReplace(const WideString& FindText, const WideString& ReplaceText, TFindOptions Options,
                               const std::vector<int>& Columns) {
  if (FindText.empty() || GetRow() == -1 || CheckEditorMode()) return false;
  const int firstCol = GetSpreadsheetHeaders();
  const int firstRow = GetSpreadsheetHeaders();
  const int lastCol = GetColCount() - 1;
  const bool everyColumn = Columns.size() == 1 && Columns.front() == -1;
  auto listed = [&](int ACol) {
    return everyColumn || std::find(Columns.begin(), Columns.end(), ACol) != Columns.end();
  };
  // A list naming no searchable column would step forever without reaching one.
  bool anySearchable = everyColumn;
  for (int col : Columns) anySearchable = anySearchable || (col >= firstCol && col <= lastCol);
  if (!anySearchable) {
    CheckAlwaysShowEditor();
    return false;
  }
  const bool forward = Options.Contains(frDown);
  const bool matchCase = Options.Contains(frMatchCase);
  const bool replaceAll = Options.Contains(frReplaceAll);
  const bool replacing = Options.Contains(frReplace) || replaceAll;
  int col = GetCol();
  int row = GetRow();
  auto step = [&] {
    do {
      if (forward) {
        if (++col > lastCol) {
          col = firstCol;
          ++row;
        }
      } else if (--col < firstCol) {
        col = lastCol;
        --row;
      }
    } while (!listed(col));
  };
  // A replace acts first on the cell that the last search found.
  if (!(replacing && listed(col))) step();

  bool found = false;
  bool replacedAny = false;
  for (; (!found || replaceAll) && row >= firstRow && row <= GetRowCount() - 1; step()) {
    if (col < 0 || col > lastCol) continue;
    const TTabrixCell* cell = ReadCell(col, row);
    // Only a cell's own top-left position is examined.
    if (cell == nullptr || cell->GetStartCol() != col || cell->GetStartRow() != row) continue;
    const WideString text = cell->GetPlainText();
    if (!Contains(text, FindText, matchCase)) continue;
    if (Options.Contains(frWholeWord) && !ContainsWholeWord(text, FindText, matchCase)) {
      found = false;
      continue;
    }
    found = FocusCell(col, row);
    if (!found || !replacing) continue;
    // The focus move may have run the application's handlers: look the cell up again.
    TTabrixCell* target = ReadCell(col, row);
    if (target == nullptr || target->GetReadOnly()) {
      found = false;
      continue;
    }
    const WideString replaced = ReplacedText(text, FindText, ReplaceText, Options.Contains(frWholeWord), matchCase);
    // Written as it stands: no value events, and one recalculation once every cell is replaced.
    target->StoreValue(target->ValueFromText(replaced, VarType(target->GetValue()), false));
    target->ResizeOrInvalidate();
    replacedAny = replacedAny || replaced != text;
  }
  if (replacedAny) Recalculate(nullptr);
  CheckAlwaysShowEditor();
  return found;
}
