// Scrolling: the scroll-bar messages with thumbs that follow the grid's own pages, the mouse
// wheel, the scroll-bar style and the scroll range after row heights change.
#include <cmath>

#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixEditingState.h"
#include "grid/core/input/TabrixFocusState.h"

namespace {

constexpr int kScrollBarHorizontalBit = 1;
constexpr int kScrollBarVerticalBit = 2;

// The bars the window shows, as the bits of its style.
int ShownScrollBarBits(const TCustomGrid& Grid) {
  return (Grid.IsScrollBarShown(sbHorizontal) ? kScrollBarHorizontalBit : 0) |
         (Grid.IsScrollBarShown(sbVertical) ? kScrollBarVerticalBit : 0);
}

}  // namespace

void TTabrix::WMHScroll(TMessage& Message) { ScrollBarMessage(Message, sbHorizontal); }

void TTabrix::WMVScroll(TMessage& Message) { ScrollBarMessage(Message, sbVertical); }

void TTabrix::ScrollBarMessage(TMessage& Message, TScrollBarKind Kind) {
  FSkipErase = true;
  const int code = static_cast<int>(Message.WParam & 0xFFFF);
  if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
    const TScrollInfo info = GetScrollInfo(Kind);
    const int position = static_cast<int>((Message.WParam >> 16) & 0xFFFF);
    // A thumb dropped at the end of the bar means the very end, whatever the page size left.
    if (position + info.Page == info.Max + 1) {
      Message.WParam =
          static_cast<intptr_t>((static_cast<uint32_t>(info.Max & 0xFFFF) << 16) | static_cast<uint32_t>(code));
    }
  }
  TCustomGrid::WndProc(Message);
  TScrollInfo info = GetScrollInfo(Kind);
  const bool horizontal = Kind == sbHorizontal;
  if (info.Pos == 0 || (horizontal ? IsLastHorzPage() : IsLastVertPage())) return;
  int pos = 0, first = 0, count = 0;
  const int page = horizontal ? CanonicalPageOfColumn(GetLeftCol(), pos, first, count)
                              : CanonicalPageOfRow(TCustomGrid::GetTopRow(), pos, first, count);
  const double pages = horizontal ? HorzPages() : VertPages();
  if (count <= 0 || !(pages > 0)) return;
  const int newPos = static_cast<int>(std::lround((info.Max - info.Min + 1) / pages * page)) +
                     static_cast<int>(std::lround(static_cast<double>(info.Page) * pos / count));
  if (newPos == info.Pos) return;
  info.Pos = newPos;
  SetScrollInfo(Kind, info);
}

bool TTabrix::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  const bool handled = FireMouseWheel(OnMouseWheelDown, Shift, MousePos);
  if (!handled && GetRow() >= 0 && GetRow() < GetRowCount() - 1) SetRow(GetRow() + 1);
  return true;
}

bool TTabrix::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (FireMouseWheel(OnMouseWheelUp, Shift, MousePos)) return true;
  const bool fixedRowsSelectable = FTabrixOptions.Contains(tbxoSelectFixedRows);
  if (GetRow() <= GetFixedRows() && (!fixedRowsSelectable || GetRow() <= GetSpreadsheetHeaders())) return true;
  SetRow(GetRow() - 1);
  return true;
}

void TTabrix::RowHeightsChanged() {
  // Bulk refitting updates the scroll range once at its end.
  if (FRefittingRows) return;
  TCustomGrid::RowHeightsChanged();
  UpdateScrollRange();
  if (FEditing->Open) ResolveCurrentEditor();
}

void TTabrix::WMNCCalcSize(TMessage& Message) {
  if (IsDesigning() || FLoadingSettings) {
    TCustomGrid::WndProc(Message);
    return;
  }
  const int bits = ShownScrollBarBits(*this);
  if (bits != FFocusState->LastScrollBarStyle && OnShowScrollBars) {
    // The answer holds for this frame only: the ScrollBars property stays as it is.
    bool horizontal = (bits & kScrollBarHorizontalBit) != 0;
    bool vertical = (bits & kScrollBarVerticalBit) != 0;
    OnShowScrollBars(this, horizontal, vertical);
    if (horizontal != IsScrollBarShown(sbHorizontal)) SetScrollBarShown(sbHorizontal, horizontal);
    if (vertical != IsScrollBarShown(sbVertical)) SetScrollBarShown(sbVertical, vertical);
  }
  FFocusState->LastScrollBarStyle = ShownScrollBarBits(*this);
  TCustomGrid::WndProc(Message);
}
