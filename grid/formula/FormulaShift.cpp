// Shifting the A1 references of formulas by a column and a row delta.
#include "grid/formula/FormulaReferences.h"
#include "grid/formula/FormulaText.h"

namespace {

// How one shift moves the numbers of one axis: lines from First on move by Delta. A negative
// Delta takes the lines First to First - Delta - 1 away (deleted, become headings, or pasted out
// of the grid): a reference to one of them names no cell any more.
struct TAxisShift {
  int Delta;
  int First;
  bool KeepAbsolute;

  bool Moves(int Number, bool Absolute) const { return Number >= First && !(Absolute && KeepAbsolute); }
  bool TakesAway(int Number, bool Absolute) const {
    return Moves(Number, Absolute) && Delta < 0 && Number < First - Delta;
  }
  // The new number; 0, which names no cell, for a line taken away.
  int Single(int Number, bool Absolute) const {
    if (TakesAway(Number, Absolute)) return 0;
    return Moves(Number, Absolute) ? Number + Delta : Number;
  }
  // The corners of a range on this axis, Low <= High. A corner on a line taken away comes to the
  // nearest line left inside the range. False when no line of the range is left.
  bool Span(int& Low, bool LowAbsolute, int& High, bool HighAbsolute) const {
    const bool lowTaken = TakesAway(Low, LowAbsolute);
    const bool highTaken = TakesAway(High, HighAbsolute);
    Low = lowTaken ? First : Single(Low, LowAbsolute);
    High = highTaken ? First - 1 : Single(High, HighAbsolute);
    return Low <= High || !(lowTaken || highTaken);
  }
};

struct TShift {
  TAxisShift Cols;
  TAxisShift Rows;
};

bool ReadOwnReference(const WideString& Identifier, TCellReferenceParts& Parts) {
  return IsOwnCellReference(Identifier) && SplitCellReference(Identifier, Parts);
}

WideString ShiftReference(const WideString& Identifier, const TShift& Shift) {
  TCellReferenceParts parts;
  if (!ReadOwnReference(Identifier, parts)) return Identifier;
  parts.Col = Shift.Cols.Single(parts.Col, parts.AbsoluteCol);
  parts.Row = Shift.Rows.Single(parts.Row, parts.AbsoluteRow);
  return JoinCellReference(parts);
}

// A range loses the lines taken away and keeps the rest, or becomes the error literal as a whole.
WideString ShiftOperand(const TOperandText& Operand, const TShift& Shift) {
  if (ReadsOtherGrid(Operand)) return Operand.First + Operand.Separator + Operand.Last;
  TCellReferenceParts first;
  TCellReferenceParts last;
  if (Operand.Last.empty() || !ReadOwnReference(Operand.First, first) || !ReadOwnReference(Operand.Last, last)) {
    const WideString tail =
        Operand.Last.empty() ? WideString() : Operand.Separator + ShiftReference(Operand.Last, Shift);
    return ShiftReference(Operand.First, Shift) + tail;
  }
  OrderRangeCorners(first, last);
  if (!Shift.Cols.Span(first.Col, first.AbsoluteCol, last.Col, last.AbsoluteCol) ||
      !Shift.Rows.Span(first.Row, first.AbsoluteRow, last.Row, last.AbsoluteRow)) {
    return u"#REF!";
  }
  return JoinRangeReference(first, Operand.Separator, last);
}

}  // namespace

void ShiftFormulaReferences(const WideString& Formula, int ColDelta, int RowDelta, WideString& Result, int FirstRow,
                            int FirstCol, bool KeepAbsolute) {
  // References into other grids never move; the grid's own references beside them do.
  const TShift shift{{ColDelta, FirstCol, KeepAbsolute}, {RowDelta, FirstRow, KeepAbsolute}};
  Result = RewriteOperands(Formula, [&](const TOperandText& Operand) { return ShiftOperand(Operand, shift); });
}
