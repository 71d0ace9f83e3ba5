/*
 * Scans formula text for identifiers, stepping over string and number literals. Text is rebuilt
 * with single identifiers, or colon-joined pairs, replaced by a callback while everything between
 * them is copied unchanged. Reference helpers split an A1 identifier into column, row and "$"
 * marks, put such parts back together, and order and clamp range corners. A reference that names
 * no cell is written as #REF!. Other grids are recognised by the "!" the character classes keep
 * inside identifiers.
 */
#include "grid/formula/FormulaText.h"

#include <utility>
#include <vector>

#include "grid/formula/FormulaCharacters.h"
#include "grid/formula/FunctionCatalogue.h"
#include "grid/model/SheetText.h"
#include "platform/system/TextConvert.h"
#include "platform/system/TextEncoding.h"

namespace {

// Start is at the opening quote, and a doubled quote stays inside the literal. The result is the
// index past the closing quote, or the text's end when the literal is never closed. For "a""b"+1
// the result is 6.
size_t SkipStringLiteral(const WideString& Text, size_t Start) {
  size_t i = Start + 1;
  while (i < Text.size()) {
    if (Text[i] != u'"') {
      ++i;
    } else if (i + 1 < Text.size() && Text[i + 1] == u'"') {
      i += 2;
    } else {
      return i + 1;
    }
  }
  return i;
}

// Numbers are skipped whole so that the E of 1E5 is not read as the start of the identifier E5.
// After the exponent letter, one sign or digit is taken, then any further digits.
size_t SkipNumberLiteral(const WideString& Text, size_t Start) {
  size_t i = Start;
  while (i < Text.size() && IsNumberChar(Text[i])) ++i;
  if (i < Text.size() && IsExponentLetter(Text[i])) {
    ++i;
    if (i < Text.size() && (Text[i] == u'+' || Text[i] == u'-' || IsNumberChar(Text[i]))) {
      ++i;
      while (i < Text.size() && IsNumberChar(Text[i])) ++i;
    }
  }
  return i;
}

// A corner that left the grid comes back to the first column or row while the other is inside.
void KeepInside(int& Corner, int OtherCorner) {
  // For example, corners 0 and 4 become 1 and 4. When both are below 1 nothing changes, and the
  // caller writes #REF!.
  if (Corner < 1 && OtherCorner >= 1) Corner = 1;
}

// The text between two identifiers that makes them one range: a colon, blanks around it.
bool IsRangeColon(const WideString& Between) {
  // Only one colon is allowed, because a second one fails the blank test. " : " passes, "::" and
  // "+" do not.
  const size_t colon = Between.find(u':');
  if (colon == WideString::npos) return false;
  for (size_t i = 0; i < Between.size(); ++i) {
    if (i != colon && !IsBlank(Between[i])) return false;
  }
  return true;
}

}  // namespace

void ForEachIdentifier(const WideString& Formula, const std::function<void(size_t Start, size_t Length)>& Visit) {
  size_t i = 0;
  // Digits outside identifiers are skipped as numbers, so a row number never starts an identifier.
  // Any other character is stepped over one at a time.
  while (i < Formula.size()) {
    const WideChar c = Formula[i];
    if (c == u'"') {
      i = SkipStringLiteral(Formula, i);
    } else if (IsIdentStart(c)) {
      const size_t start = i;
      while (i < Formula.size() && IsIdentChar(Formula[i])) ++i;
      // Visit receives the position and length in Formula and takes no copy of the text.
      Visit(start, i - start);
    } else if (IsNumberChar(c)) {
      i = SkipNumberLiteral(Formula, i);
    } else {
      ++i;
    }
  }
}

WideString RewriteIdentifiers(const WideString& Formula, const std::function<WideString(const WideString&)>& Rewrite) {
  WideString result;
  size_t copied = 0;
  ForEachIdentifier(Formula, [&](size_t Start, size_t Length) {
    // The text since the last identifier, literals included, is copied unchanged.
    result.append(Formula, copied, Start - copied);
    result += Rewrite(Formula.substr(Start, Length));
    copied = Start + Length;
  });
  result.append(Formula, copied, WideString::npos);
  return result;
}

WideString RewriteOperands(const WideString& Formula, const std::function<WideString(const TOperandText&)>& Rewrite) {
  std::vector<std::pair<size_t, size_t>> spans;
  // Spans are gathered first, since pairing an identifier with the one after it needs to look
  // ahead.
  ForEachIdentifier(Formula, [&](size_t Start, size_t Length) { spans.emplace_back(Start, Length); });
  WideString result;
  size_t copied = 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    const auto [start, length] = spans[i];
    TOperandText operand{Formula.substr(start, length), {}, {}};
    size_t end = start + length;
    if (i + 1 < spans.size()) {
      const WideString between = Formula.substr(end, spans[i + 1].first - end);
      // "A1 : B2" becomes one operand, with First A1, Separator " : " and Last B2, while "A1+B2"
      // stays two operands. The ++i below keeps the second identifier from being rewritten again.
      if (IsRangeColon(between)) {
        operand.Separator = between;
        operand.Last = Formula.substr(spans[i + 1].first, spans[i + 1].second);
        end = spans[i + 1].first + spans[i + 1].second;
        ++i;
      }
    }
    result.append(Formula, copied, start - copied);
    result += Rewrite(operand);
    copied = end;
  }
  result.append(Formula, copied, WideString::npos);
  return result;
}

bool IsOwnCellReference(const WideString& Identifier) {
  // A name with "!" reads another grid, and a built-in function name that also reads as an A1 name
  // is not taken as a reference.
  return Identifier.find(u'!') == WideString::npos && IsA1Name(Identifier) && !IsBuiltInFunctionName(Identifier);
}

namespace {

// The error literal ends in "!" as well, but names no grid; a shift may have written it.
bool HasGridPrefix(const WideString& Identifier) {
  return Identifier.find(u'!') != WideString::npos && Identifier != u"#REF!";
}

}  // namespace

// A range reads another grid when either of its ends carries a grid prefix.
bool ReadsOtherGrid(const TOperandText& Operand) { return HasGridPrefix(Operand.First) || HasGridPrefix(Operand.Last); }

bool HasReferenceToOtherGrid(const WideString& Formula) {
  bool found = false;
  ForEachIdentifier(
      Formula, [&](size_t Start, size_t Length) { found = found || HasGridPrefix(Formula.substr(Start, Length)); });
  return found;
}

bool SplitCellReference(const WideString& Identifier, TCellReferenceParts& Parts) {
  // "$B$3" gives an absolute column and, from the "$" found after index 0, an absolute row. The
  // numbers themselves and the result come from ParseA1Name.
  Parts.AbsoluteCol = !Identifier.empty() && Identifier[0] == u'$';
  const size_t rowMark = Identifier.find(u'$', Parts.AbsoluteCol ? 1 : 0);
  Parts.AbsoluteRow = rowMark != WideString::npos;
  return ParseA1Name(Identifier, Parts.Col, Parts.Row);
}

WideString JoinCellReference(const TCellReferenceParts& Parts) {
  // A column or row below 1, as a shift writes for a line taken away, gives the error literal.
  if (Parts.Col < 1 || Parts.Row < 1) return u"#REF!";
  WideString text;
  if (Parts.AbsoluteCol) text += u'$';
  text += ColumnNumberToLetters(Parts.Col);
  if (Parts.AbsoluteRow) text += u'$';
  text += AnsiToWide(IntToStr(Parts.Row));
  return text;
}

void OrderRangeCorners(TCellReferenceParts& First, TCellReferenceParts& Last) {
  // Each axis is swapped on its own together with its "$" mark, so B$1:$A2 becomes $A$1:B2.
  if (First.Col > Last.Col) {
    std::swap(First.Col, Last.Col);
    std::swap(First.AbsoluteCol, Last.AbsoluteCol);
  }
  if (First.Row > Last.Row) {
    std::swap(First.Row, Last.Row);
    std::swap(First.AbsoluteRow, Last.AbsoluteRow);
  }
}

WideString JoinRangeReference(TCellReferenceParts First, const WideString& Separator, TCellReferenceParts Last) {
  OrderRangeCorners(First, Last);
  // Clamping comes after ordering, so only the low corner can be below 1 unless both are. In that
  // case the range becomes #REF!.
  KeepInside(First.Col, Last.Col);
  KeepInside(Last.Col, First.Col);
  KeepInside(First.Row, Last.Row);
  KeepInside(Last.Row, First.Row);
  if (First.Col < 1 || First.Row < 1) return u"#REF!";
  return JoinCellReference(First) + Separator + JoinCellReference(Last);
}
