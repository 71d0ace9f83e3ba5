// The selection's copy, cut and paste.
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "grid/core/Tabrix.h"
#include "grid/core/TabrixUtils.h"
#include "grid/core/selection/TabrixClipboardCell.h"
#include "grid/core/selection/TabrixClipboardText.h"
#include "grid/core/selection/TabrixSelection.h"
#include "grid/core/selection/TabrixTextBlock.h"
#include "grid/core/store/TabrixCell.h"
#include "platform/classes/ThreadList.h"
#include "platform/controls/Clipboard.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Exceptions.h"

namespace {

std::vector<TTabrixCell*> CellsOf(TThreadList& List) {
  std::vector<TTabrixCell*> cells;
  for (void* item : List.LockList()) cells.push_back(static_cast<TTabrixCell*>(item));
  List.UnlockList();
  return cells;
}

// The text form of the rectangle: tab between columns, CR LF between rows, no final break. A
// cell contributes its text once, at its first visible row and column, when Included says so.
WideString SelectionText(const TTabrix& Grid, const TGridRect& Rect,
                         const std::function<bool(const TTabrixCell*)>& Included) {
  WideString text;
  for (int row = Rect.Top; row <= Rect.Bottom; ++row) {
    for (int col = Rect.Left; col <= Rect.Right; ++col) {
      if (col > Rect.Left) text += u'\t';
      const TTabrixCell* cell = Grid.ReadCell(col, row);
      if (cell != nullptr && Included(cell) && cell->GetStartRow() == row && cell->GetStartCol() == col) {
        text += ClipboardTextOf(cell);
      }
    }
    if (row < Rect.Bottom) text += u"\r\n";
  }
  return text;
}

// The container and the text as one set of formats; false when the clipboard failed.
bool PutOnClipboard(TTabrixClipboardCells& Container, const WideString& Text) {
  try {
    TClipboardSession session;
    PutTabrixCellsOnClipboard(&Container);
    SetClipboardWideText(Text);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// Every selected cell takes the text (each may have it changed by OnPastePlainText); the rows
// are refitted and the grid recalculated when any cell took it.
bool PasteTextIntoCells(TTabrix& Grid, TTabrixSelection& Selection, const WideString& ClipboardText) {
  TThreadList list;
  Selection.CollectCells(list);
  const std::vector<TTabrixCell*> cells = CellsOf(list);
  bool accepted = false;
  for (TTabrixCell* cell : cells) {
    WideString text = SingleTextValue(ClipboardText);
    accepted = cell->DoPasteText(text) || accepted;
  }
  if (!accepted) return false;
  std::set<int> rows;
  for (TTabrixCell* cell : cells) rows.insert(cell->GetStartRow());
  bool resized = false;
  for (int row : rows) resized = (row >= 0 && Grid.CheckedResizeRow(row)) || resized;
  if (!resized) Selection.InvalidateCells();
  Grid.Recalculate(nullptr);
  return true;
}

bool PasteBitmapIntoCells(TTabrix& Grid, TTabrixSelection& Selection) {
  TBitmap bitmap;
  try {
    if (!Clipboard()->GetBitmap(bitmap)) return false;
  } catch (const Exception&) {
    return false;
  }
  TThreadList list;
  Selection.CollectCells(list);
  bool accepted = false;
  for (TTabrixCell* cell : CellsOf(list)) accepted = cell->DoPasteGraphic(&bitmap) || accepted;
  if (accepted) Grid.Recalculate(nullptr);
  return accepted;
}

}  // namespace

bool TTabrixSelection::CopyToClipboard() {
  TTabrixCell* single = nullptr;
  bool empty = false;
  if (IsSingleCell(single, empty)) return single->CopyToClipboard();
  if (empty || FGrid->CheckEditorMode()) return false;
  TThreadList list;
  CollectCells(list);
  TTabrixClipboardCells container(nullptr);
  for (TTabrixCell* cell : CellsOf(list)) container.AddCopyOf(cell);
  const WideString text = SelectionText(*FGrid, GetRect(), [this](const TTabrixCell* C) { return Contains(C); });
  FGrid->StartCopy();
  const bool copied = PutOnClipboard(container, text);
  FGrid->EndCopy();
  FGrid->CheckAlwaysShowEditor();
  return copied;
}

bool TTabrixSelection::CutToClipboard() {
  TTabrixCell* single = nullptr;
  bool empty = false;
  if (IsSingleCell(single, empty)) return single->CutToClipboard();
  if (empty || FGrid->CheckEditorMode()) return false;
  TThreadList list;
  CollectCells(list);
  TTabrixClipboardCells container(nullptr);
  FGrid->StartCut();
  std::vector<TTabrixCell*> kept;
  for (TTabrixCell* cell : CellsOf(list)) {
    bool allow = !cell->GetReadOnly();
    FGrid->CutCell(cell, allow);
    if (!allow) continue;
    kept.push_back(cell);
    container.AddCopyOf(cell);
  }
  const std::set<const TTabrixCell*> keptSet(kept.begin(), kept.end());
  const WideString text =
      SelectionText(*FGrid, GetRect(), [&keptSet](const TTabrixCell* C) { return keptSet.count(C) > 0; });
  // Nothing is emptied unless the clipboard holds the copy.
  if (!PutOnClipboard(container, text)) {
    FGrid->EndCut();
    FGrid->CheckAlwaysShowEditor();
    return false;
  }
  for (TTabrixCell* cell : kept) {
    if (!cell->GetMerged()) continue;
    cell->Invalidate();
    cell->Unmerge();
  }
  FGrid->ForgetCellPointers();
  for (TTabrixCell* cell : kept) {
    cell->Cleanup();
    cell->ResizeOrInvalidate();
    FGrid->CellCut(cell);
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): a cell freed leaves its store, which the cut empties
    delete cell;
  }
  FGrid->Recalculate(nullptr);
  FGrid->EndCut();
  FGrid->CheckAlwaysShowEditor();
  return true;
}

bool TTabrixSelection::PasteFromClipboard() {
  TTabrixCell* single = nullptr;
  bool empty = false;
  if (IsSingleCell(single, empty)) return single->PasteFromClipboard();
  if (empty) return false;
  TClipboard* clipboard = Clipboard();
  std::unique_ptr<TComponent> component;
  if (ClipboardHasTabrixCells()) {
    try {
      component = GetTabrixCellsFromClipboard();
    } catch (const Exception&) {
      // Damaged cell data: the clipboard's text may still serve.
    }
  }
  if (dynamic_cast<TTabrixClipboardCell*>(component.get()) != nullptr) {
    TThreadList list;
    CollectCells(list);
    // A merged cell pasted into one target frees the targets its area takes in: the targets are
    // known by their places, and one that an earlier target's merge now covers takes no paste.
    std::vector<std::pair<int, int>> targets;
    for (const TTabrixCell* cell : CellsOf(list)) targets.emplace_back(cell->GetAbsoluteCol(), cell->GetAbsoluteRow());
    const bool wasEnabled = FGrid->GetSpreadsheetEnabled();
    FGrid->WriteFSpreadsheetEnabled(false);
    bool changed = false;
    for (const auto& [col, row] : targets) {
      TTabrixCell* cell = FGrid->ReadAbsoluteCell(col, row);
      if (cell->GetAbsoluteCol() != col || cell->GetAbsoluteRow() != row) continue;
      changed = cell->PasteFromClipboard() || changed;
    }
    if (changed) {
      FGrid->SetSpreadsheetEnabled(wasEnabled);
    } else {
      FGrid->WriteFSpreadsheetEnabled(wasEnabled);
    }
    return changed;
  }
  const bool hasText = clipboard->HasFormat(CF_UNICODETEXT) || clipboard->HasFormat(CF_TEXT);
  const WideString text = hasText ? GetClipboardWideText() : WideString();
  if (hasText && !IsTextBlock(text)) return !FGrid->CheckEditorMode() && PasteTextIntoCells(*FGrid, *this, text);
  return clipboard->HasFormat(CF_BITMAP) && !FGrid->CheckEditorMode() && PasteBitmapIntoCells(*FGrid, *this);
}
