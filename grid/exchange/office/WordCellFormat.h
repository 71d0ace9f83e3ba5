#pragma once
// One Word table cell from one grid cell: it receives only what differs from its column, which
// the export has already formatted as a whole.
#include "platform/classes/Alignment.h"
#include "platform/office/WordDocument.h"

class TTabrixCell;
class TTabrixColumn;

// Version above 8 sends RGB colours, else Word's colour indexes. Row and Col are 1-based. A merged
// cell is formatted at every position it covers, but its picture and check box go in only where
// WithObjects is set, once.
void FormatWordCell(TWordDocument& Document, TWordTable& Table, int Version, int Row, int Col, TTabrixColumn* Column,
                    TTabrixCell* Cell, bool WithObjects);
// The cell's outer border: one call for four equal sides, else one per drawn side.
void SetWordCellBorders(TWordCell& WordCell, TTabrixCell* Cell, int Version);
// Word's paragraph alignment for a text alignment, and its vertical alignment for a layout.
int WordParagraphAlignment(TAlignment Alignment);
int WordVerticalAlignment(TTextLayout Layout);
// The paragraph alignment a column gives its cells: centre or right, else Word's left.
int WordColumnAlignment(const TTabrixColumn* Column);
