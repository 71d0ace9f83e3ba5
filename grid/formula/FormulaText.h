#pragma once
// Formula text as the rewriting services see it: cut at the same places as the scanner does,
// so that string literals and number literals (2.5E3) are never mistaken for references.
#include <functional>

#include "platform/system/SysTypes.h"

// Calls Visit with the position and length of every identifier outside string literals and
// number literals. An unclosed string literal runs to the end of the text.
void ForEachIdentifier(const WideString& Formula, const std::function<void(size_t Start, size_t Length)>& Visit);

// The text with every identifier replaced by what Rewrite makes of it; the rest is copied.
WideString RewriteIdentifiers(const WideString& Formula, const std::function<WideString(const WideString&)>& Rewrite);

// A cell operand of formula text: one identifier, or a range of two joined by ":" (blanks
// around the colon allowed, as the scanner skips them). Last is empty for a single identifier.
struct TOperandText {
  WideString First;
  WideString Separator;
  WideString Last;
};

// The text with every operand replaced by what Rewrite makes of it; the rest is copied.
WideString RewriteOperands(const WideString& Formula, const std::function<WideString(const TOperandText&)>& Rewrite);

// True for an operand that reads another grid: a range whose first corner carries a grid prefix
// lies wholly in that grid, its second corner included.
bool ReadsOtherGrid(const TOperandText& Operand);

// True for an identifier that names a cell of the formula's own grid: an A1 name without a grid
// prefix that is not the name of a built-in function.
bool IsOwnCellReference(const WideString& Identifier);

// True when an identifier carries a grid prefix ("TABRIX2!B3"); the error literal #REF! does not.
bool HasReferenceToOtherGrid(const WideString& Formula);

// The parts of a cell reference: "$" marks, column and row number.
struct TCellReferenceParts {
  bool AbsoluteCol = false;
  bool AbsoluteRow = false;
  int Col = 0;
  int Row = 0;
};

// False for an A1 name that no grid can hold.
bool SplitCellReference(const WideString& Identifier, TCellReferenceParts& Parts);
// The A1 text of the parts; a column or row below 1 gives the error literal #REF!.
WideString JoinCellReference(const TCellReferenceParts& Parts);
// Puts the corners of a range in order, column by column and row by row; a "$" goes with its
// number.
void OrderRangeCorners(TCellReferenceParts& First, TCellReferenceParts& Last);
// The A1 text of a range, its corners in order. A corner below the first column or row (become a
// heading) comes back to the first one as long as the other corner lies inside: the range keeps
// what is left of it. With nothing left the range is the error literal as a whole, which the
// evaluator reads as a value (a "#REF!:#REF!" would not parse at all).
WideString JoinRangeReference(TCellReferenceParts First, const WideString& Separator, TCellReferenceParts Last);
