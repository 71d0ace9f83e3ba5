// Shifting the A1 references of formulas by a column and a row delta.
#include "grid/formula/FormulaReferences.h"
#include "grid/formula/FormulaText.h"

namespace {

// How one shift moves the parts of references.
struct TShift {
  int ColDelta;
  int RowDelta;
  int FirstRow;
  int FirstCol;
  bool KeepAbsolute;

  void Move(TCellReferenceParts& Parts) const {
    if (Parts.Col >= FirstCol && !(Parts.AbsoluteCol && KeepAbsolute)) Parts.Col += ColDelta;
    if (Parts.Row >= FirstRow && !(Parts.AbsoluteRow && KeepAbsolute)) Parts.Row += RowDelta;
  }
};

bool ReadOwnReference(const WideString& Identifier, TCellReferenceParts& Parts) {
  return IsOwnCellReference(Identifier) && SplitCellReference(Identifier, Parts);
}

WideString ShiftReference(const WideString& Identifier, const TShift& Shift) {
  TCellReferenceParts parts;
  if (!ReadOwnReference(Identifier, parts)) return Identifier;
  Shift.Move(parts);
  return JoinCellReference(parts);
}

// A range shrinks to what is left of it in the grid, or becomes the error literal as a whole.
WideString ShiftOperand(const TOperandText& Operand, const TShift& Shift) {
  TCellReferenceParts first;
  TCellReferenceParts last;
  if (Operand.Last.empty() || !ReadOwnReference(Operand.First, first) || !ReadOwnReference(Operand.Last, last)) {
    const WideString tail =
        Operand.Last.empty() ? WideString() : Operand.Separator + ShiftReference(Operand.Last, Shift);
    return ShiftReference(Operand.First, Shift) + tail;
  }
  Shift.Move(first);
  Shift.Move(last);
  return JoinRangeReference(first, Operand.Separator, last);
}

}  // namespace

void ShiftFormulaReferences(const WideString& Formula, int ColDelta, int RowDelta, WideString& Result, int FirstRow,
                            int FirstCol, bool KeepAbsolute) {
  // References into other grids never move, and a formula holding one is left whole.
  if (HasReferenceToOtherGrid(Formula)) {
    Result = Formula;
    return;
  }
  const TShift shift{ColDelta, RowDelta, FirstRow, FirstCol, KeepAbsolute};
  Result = RewriteOperands(Formula, [&](const TOperandText& Operand) { return ShiftOperand(Operand, shift); });
}
