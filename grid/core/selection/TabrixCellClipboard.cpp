// A single cell's own copy, cut and paste.
#include <memory>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "grid/core/selection/TabrixClipboardCell.h"
#include "grid/core/selection/TabrixClipboardText.h"
#include "grid/core/selection/TabrixTextBlock.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/model/TabrixCellBorder.h"
#include "platform/controls/Clipboard.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Exceptions.h"

namespace {

// The cell's component, text and picture (icons stay behind), added to the clipboard as one set
// of formats.
void PutCellOnClipboard(const TTabrixCell* Cell, TTabrixClipboardCell* Clip) {
  // The session spans all three puts, so the cell component, its text and any picture go onto the
  // clipboard together as one set of formats.
  TClipboardSession session;
  PutTabrixCellsOnClipboard(Clip);
  SetClipboardWideText(ClipboardTextOf(Cell));
  TGraphic* graphic = Cell->GetGraphic();
  // An icon graphic is left out; any other kind of graphic goes onto the clipboard beside the
  // text.
  if (graphic != nullptr && dynamic_cast<TIcon*>(graphic) == nullptr) Clipboard()->SetGraphic(*graphic);
}

// True only when the cell has an outer border record and at least one of its sides is wider than
// zero.
bool HasOuterBorderWidth(const TTabrixCell* Cell) {
  const TTabrixCellOuterBorder* outer = Cell->ReadFOuterBorder();
  return outer != nullptr && (outer->GetWidthLeft() > 0 || outer->GetWidthTop() > 0 || outer->GetWidthRight() > 0 ||
                              outer->GetWidthBottom() > 0);
}

}  // namespace

bool TTabrixCell::CopyToClipboard() {
  TTabrix* grid = GetGrid();
  TTabrixClipboardCell clip(nullptr);
  // The clipboard cell is filled before StartCopy; a failure while putting it on the clipboard is
  // the only case that returns false, and EndCopy still runs after it.
  CellToClipboardCell(this, &clip);
  grid->StartCopy();
  bool copied = true;
  try {
    PutCellOnClipboard(this, &clip);
  } catch (const Exception&) {
    copied = false;
  }
  grid->EndCopy();
  return copied;
}

bool TTabrixCell::CutToClipboard() {
  TTabrix* grid = GetGrid();
  if (grid->CheckEditorMode()) return false;
  // allow starts as the negation of the read-only flag and is read again after CutCell has had it;
  // false ends the cut with the cell unchanged.
  bool allow = !GetReadOnly();
  grid->CutCell(this, allow);
  if (!allow) {
    grid->CheckAlwaysShowEditor();
    return false;
  }
  TTabrixClipboardCell clip(nullptr);
  try {
    CellToClipboardCell(this, &clip);
    grid->StartCut();
    PutCellOnClipboard(this, &clip);
  } catch (const Exception&) {
    grid->CheckAlwaysShowEditor();
    return false;
  }
  // Both facts are taken before Unmerge and Cleanup change the cell; recalculation is needed only
  // when the spreadsheet is on and the cell held a value.
  const bool recalculate = grid->GetSpreadsheetEnabled() && !VarIsEmpty(GetValue());
  const bool outerBorder = HasOuterBorderWidth(this);
  // This repaint comes while the cell still has its merged extent and its old border, so the area
  // they covered is redrawn.
  if (GetMerged()) Invalidate();
  if (outerBorder) InvalidateAround();
  Unmerge();
  Cleanup();
  ResizeOrInvalidate();
  // The border that is gone reached into the neighbours.
  if (outerBorder) InvalidateAround();
  grid->CellCut(this);
  if (recalculate) grid->Recalculate(nullptr);
  grid->EndCut();
  grid->CheckAlwaysShowEditor();
  return true;
}

bool TTabrixCell::PasteFromClipboard() {
  TTabrix* grid = GetGrid();
  TClipboard* clipboard = Clipboard();
  // Grid cell data wins over text and bitmaps here. A read failure, or a component that is not a
  // single clipboard cell, ends the paste with false without trying the other formats.
  if (ClipboardHasTabrixCells()) {
    if (grid->CheckEditorMode()) return false;
    std::unique_ptr<TComponent> component;
    try {
      component = GetTabrixCellsFromClipboard();
    } catch (const Exception&) {
      grid->CheckAlwaysShowEditor();
      return false;
    }
    bool allow = false;
    if (auto* clip = dynamic_cast<TTabrixClipboardCell*>(component.get())) {
      grid->StartPaste();
      allow = !GetReadOnly();
      grid->Paste(GetStartCol(), GetStartRow(), clip, allow);
      if (allow) CellFromClipboardCell(this, clip);
      grid->EndPaste();
    }
    grid->CheckAlwaysShowEditor();
    return allow;
  }
  // Without text the cell falls back to a bitmap, and PasteBitmap checks that format itself.
  if (!clipboard->HasFormat(CF_UNICODETEXT) && !clipboard->HasFormat(CF_TEXT)) return PasteBitmap();
  if (grid->CheckEditorMode()) return false;
  grid->StartPaste();
  WideString text = SingleTextValue(GetClipboardWideText());
  const bool allowed = DoPasteText(text);
  // Only an accepted paste changes the cell, so only then is it refitted and the grid
  // recalculated.
  if (allowed) {
    ResizeOrInvalidate();
    grid->Recalculate(nullptr);
  }
  grid->EndPaste();
  grid->CheckAlwaysShowEditor();
  return allowed;
}

bool TTabrixCell::DoPasteText(WideString& Text) {
  bool allow = !GetReadOnly();
  // Text is passed by reference to PastePlainText and parsed only after that call, together with
  // the allow flag it also receives.
  GetGrid()->PastePlainText(GetStartCol(), GetStartRow(), Text, allow);
  if (!allow) return false;
  // The pasted text replaces the value, the formula and the picture's graphic together, so nothing
  // of the old content stays beside it.
  FValue = ValueFromText(Text, varEmpty, true);
  WriteFFormula(WideString());
  if (TPicture* picture = ReadFPicture()) picture->SetGraphic(nullptr);
  return true;
}

bool TTabrixCell::PasteBitmap() {
  TTabrix* grid = GetGrid();
  if (!Clipboard()->HasFormat(CF_BITMAP) || grid->CheckEditorMode()) return false;
  TBitmap bitmap;
  try {
    // The bitmap is read before StartPaste, so a read failure needs no EndPaste.
    Clipboard()->GetBitmap(bitmap);
  } catch (const Exception&) {
    grid->CheckAlwaysShowEditor();
    return false;
  }
  grid->StartPaste();
  const bool allowed = DoPasteGraphic(&bitmap);
  if (allowed) grid->Recalculate(nullptr);
  grid->EndPaste();
  grid->CheckAlwaysShowEditor();
  return allowed;
}

bool TTabrixCell::DoPasteGraphic(TGraphic* Graphic) {
  bool allow = !GetReadOnly();
  GetGrid()->PasteGraphics(GetStartCol(), GetStartRow(), Graphic, allow);
  if (!allow) return false;
  // A pasted graphic leaves the cell with no value and no formula.
  FValue = Unassigned;
  WriteFFormula(WideString());
  SetGraphic(Graphic);
  return true;
}
