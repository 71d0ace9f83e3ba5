// Typing into a cell that is not being edited, and the hints the grid shows over its cells.
#include <climits>

#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixEditingState.h"
#include "grid/core/input/TabrixInplaceEdit.h"
#include "grid/core/store/TabrixCell.h"
#include "grid/core/view/TabrixHintWindow.h"

namespace {

// Printable characters: everything from the space on but DEL. Beyond the 8-bit code page's upper
// half come the characters of other scripts, typed or committed by an input method.
bool OpensEditor(char16_t Ch) { return Ch >= u' ' && Ch != u'\x7F'; }

// A comment window starts this far above its cell's top, so that its pointer ends at the corner.
constexpr int kCommentAboveCell = 26;

}  // namespace

void TTabrix::WMChar(TMessage& Message) {
  const auto ch = static_cast<char16_t>(Message.WParam);
  if (GetRow() != -1 && FTabrixOptions.Contains(tbxoEditing) && OpensEditor(ch) &&
      FEditorOptions.Contains(eoShowOnChar) && !FEditing->Open) {
    const TTabrixCell* cell = GetCells(GetCol(), GetRow());
    if (!cell->GetReadOnly() && !cell->GetCheckBox() && !cell->GetButton()) {
      ShowEditorChar(ch);
      return;
    }
  }
  if (FEditing->Open) {
    TWinControl* editor = FEditing->CustomEditControl != nullptr ? FEditing->CustomEditControl : FInplaceEdit;
    if (editor != nullptr) editor->Perform(WM_CHAR, Message.WParam, Message.LParam);
    return;
  }
  TCustomGrid::WndProc(Message);
}

void TTabrix::ShowEditorChar(char16_t Ch) {
  FEditing->ClearOnShow = FEditorOptions.Contains(eoClearOnChar);
  SetEditorMode(true);
  // A refused opening must not empty the cell's text at the next one.
  FEditing->ClearOnShow = false;
  if (!FEditing->Open) return;
  TWinControl* editor = FEditing->CustomEditControl != nullptr ? FEditing->CustomEditControl : FInplaceEdit;
  // Handed over at once: keys the user typed after it are already waiting, and must follow it.
  if (editor != nullptr) editor->Perform(WM_CHAR, Ch, 0);
}

void TTabrix::CMHintShow(TMessage& Message) {
  TCustomGrid::WndProc(Message);
  bool canShow = Message.Result == 0;
  auto* target = reinterpret_cast<THintInfo*>(Message.LParam);
  THintInfo info = target != nullptr ? *target : THintInfo{};
  int col = -1;
  int row = -1;
  if (FHintCell != nullptr) {
    col = FHintCell->GetStartCol();
    row = FHintCell->GetStartRow();
    if (!FHintCell->GetHint().empty()) info.HintStr = FHintCell->GetHint();
    if (FSpreadsheetOptions.Contains(soExcelStyleComments) && col >= 0 && row >= 0) {
      // A comment stays beside the cell's top-right corner until the mouse leaves.
      info.HintWindowClass = &NewHintWindow<TTabrixHintWindow>;
      info.HideTimeout = INT_MAX;
      info.HintColor = clInfoBk;
      const TRect r = CellRect(col, row);
      info.HintPos = ClientToScreen(TPoint{r.Right, r.Top - kCommentAboveCell});
    }
  }
  AnsiString hint = info.HintStr;
  DoShowHint(col, row, hint, canShow, info);
  info.HintStr = hint;
  if (target != nullptr) *target = info;
  Message.Result = canShow ? 0 : 1;
}
