// The grid's own handling of focus, scroll-bar, timer, cursor and hit-test messages.
#include "grid/core/Tabrix.h"
#include "grid/core/input/TabrixClock.h"
#include "grid/model/TabrixDualCollection.h"
#include "platform/controls/MouseState.h"

namespace {

constexpr uintptr_t kGridTimerId = 1;
constexpr unsigned kGridTimerPeriod = 60;

}  // namespace

bool TTabrix::DispatchInputMessage(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL: WMHScroll(Message); return true;
    case WM_VSCROLL: WMVScroll(Message); return true;
    case WM_SETFOCUS: WMSetFocus(Message); return true;
    case WM_KILLFOCUS: WMKillFocus(Message); return true;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return true;
    case WM_NCCALCSIZE: WMNCCalcSize(Message); return true;
    case WM_TIMER: WMTimer(Message); return true;
    case WM_SETCURSOR: WMSetCursor(Message); return true;
    case CM_DESIGNHITTEST: CMDesignHitTest(Message); return true;
    case CM_SHOWHINTCHANGED: CMShowHintChanged(Message); return true;
    case CM_CANCELMODE: DoCancelMode(); return false;
    default: return false;
  }
}

void TTabrix::StartGridTimer() { SetTimer(kGridTimerId, kGridTimerPeriod); }

void TTabrix::StopGridTimer() { KillTimer(kGridTimerId); }

void TTabrix::WMTimer(TMessage& Message) {
  const bool moving = FGridState == gsColMoving || FGridState == gsRowMoving;
  if (moving && FMouseDownTime != 0) {
    // A move shows only once the button has been held for half a second.
    if (!HalfSecondPassedSince(FMouseDownTime)) return;
    FMouseDownTime = 0;
    Update();
    DrawMove();
    return;
  }
  TCustomGrid::WndProc(Message);
}

void TTabrix::WMSetCursor(TMessage& Message) {
  if ((Message.LParam & 0xFFFF) == HTCLIENT) {
    TGridState state = FGridState;
    if (state == gsNormal) {
      int index = 0, pos = 0, ofs = 0;
      CalcSizingState(FHitTest.X, FHitTest.Y, state, index, pos, ofs);
    }
    if (state == gsRowSizing || state == gsColSizing) {
      SetWindowCursor(this, state == gsRowSizing ? crVSplit : crHSplit);
      Message.Result = 1;
      return;
    }
  }
  // The base grid must not show a sizing cursor of its own for a border the grid refused.
  const TGridState saved = FGridState;
  FGridState = gsSelecting;
  TCustomGrid::WndProc(Message);
  FGridState = saved;
}

void TTabrix::CMDesignHitTest(TMessage& Message) {
  const auto x = static_cast<int16_t>(Message.LParam & 0xFFFF);
  const auto y = static_cast<int16_t>((Message.LParam >> 16) & 0xFFFF);
  Message.Result = Sizing(x, y) ? -1 : 0;
}

void TTabrix::CMShowHintChanged(TMessage& Message) {
  TCustomGrid::WndProc(Message);
  // Comment marks are drawn only while hints show.
  if (HandleAllocated() && FSpreadsheetOptions.Contains(soExcelStyleComments) && FUsedCells->GetCount() > 0) {
    Invalidate();
  }
}
