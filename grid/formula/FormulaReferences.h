#pragma once
// Keeping formula references right while the grid changes shape: shifting A1 references when
// rows or columns are inserted or deleted, the headings are switched or a copied formula is
// pasted, and cell links that follow the cells themselves while rows or columns move.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/system/SysTypes.h"

class TFormulaSheet;
class TTabrixStoredCell;
struct TCellReferenceParts;

// Moves the A1 references of a formula: a column part at or after FirstCol by ColDelta, a row
// part at or after FirstRow by RowDelta (A1 numbers); with KeepAbsolute, "$" parts stay. A
// negative delta takes the lines it passes over away: a reference to one becomes #REF!, a range
// keeps what is left of it (#REF! when nothing is). Ranges come out with their corners in order.
// References into other grids, ranges there included, stay as written.
void ShiftFormulaReferences(const WideString& Formula, int ColDelta, int RowDelta, WideString& Result, int FirstRow,
                            int FirstCol, bool KeepAbsolute);

// The link form of a grid's formulas for the duration of one move of rows or columns. A link
// is ESC, "1"/"0" for a "$" before the column and before the row, and 8 hexadecimal digits that
// identify the cell object in this table. The table must outlive every link it made, and the
// cells it names must not be freed before the links are turned back into names.
class TTabrixCellLinks {
 public:
  explicit TTabrixCellLinks(TFormulaSheet* AGrid) : FGrid(AGrid) {}

  // Every reference to a cell of the grid becomes a link; the cell is made when missing. A
  // name the grid cannot resolve (outside its columns or rows) and every reference into
  // another grid, a range there whole, are copied unchanged.
  WideString FormulaNamesToLinks(const WideString& Formula);
  // Every link becomes the current A1 name of its cell, "$" marks restored; a link to a heading
  // cell becomes #REF!, a range keeps what is left of it, its corners in order. A link this table
  // did not make is copied as it stands.
  WideString FormulaLinksToNames(const WideString& Formula) const;

  // Links every formula of the grid before a move, and names them again after it.
  void LinkAllFormulas();
  void NameAllFormulas();

 private:
  uint32_t TokenOf(TTabrixStoredCell* Cell);
  // The link standing for one identifier, or the identifier itself when it names no cell here.
  WideString LinkOf(const WideString& Identifier);
  // The reference the link at At stands for, its cell at its current place; false when no link
  // this table made starts there.
  bool ReadLink(const WideString& Text, size_t At, TCellReferenceParts& Parts) const;

  TFormulaSheet* FGrid;
  std::vector<TTabrixStoredCell*> FCells;  // token n names FCells[n - 1]
  std::unordered_map<TTabrixStoredCell*, uint32_t> FTokens;
};
