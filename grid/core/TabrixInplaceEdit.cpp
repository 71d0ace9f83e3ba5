/*
 * Builds the grid's rich editor, hidden and remembering its grid.
 */
#include "grid/core/TabrixInplaceEdit.h"

#include "grid/core/Tabrix.h"

TTabrixInplaceEdit::TTabrixInplaceEdit(TTabrix* AGrid) : TRichEdit(AGrid), FGrid(AGrid) { SetVisible(false); }
