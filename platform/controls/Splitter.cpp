/*
 * Resizes the neighbouring aligned control as the bar is dragged. A left press records where the
 * drag began, in parent coordinates, and the neighbour's width. Each move derives a new width from
 * the distance travelled, clamps it and realigns the parent. Release ends the drag.
 */
#include "platform/controls/Splitter.h"

#include <QCursor>
#include <algorithm>

#include "platform/controls/ControlWidget.h"

TSplitter::TSplitter(TComponent* AOwner) : TWinControl(AOwner) { SetBounds(0, 0, 3, 100); }

QWidget* TSplitter::CreateWidget() {
  auto* widget = MakeOwned<TControlWidgetBridge>(this);
  widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
  widget->setAutoFillBackground(true);
  widget->setFocusPolicy(Qt::NoFocus);
  widget->setCursor(Qt::SplitHCursor);
  return widget;
}

// Walks the parent's controls up to this bar and keeps the last visible one with the same
// alignment, so the nearest such control placed before the bar wins; null without a parent or
// without such a control.
TControl* TSplitter::ResizedControl() const {
  TWinControl* parent = GetParent();
  if (parent == nullptr) return nullptr;
  TControl* found = nullptr;
  for (int i = 0; i < parent->GetControlCount(); ++i) {
    TControl* c = parent->GetControls(i);
    if (c == this) break;
    if (c->GetAlign() == GetAlign() && c->GetVisible()) found = c;
  }
  return found;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWinControl::MouseDown(Button, Shift, X, Y);
  TControl* target = ResizedControl();
  if (Button != mbLeft || target == nullptr) return;
  FDragging = true;
  // The bar itself moves while dragging, so the start is kept in parent coordinates; X alone would
  // shift under the pointer.
  FDragStartX = GetLeft() + X;
  FDragStartWidth = target->GetWidth();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  TWinControl::MouseMove(Shift, X, Y);
  TControl* target = ResizedControl();
  if (!FDragging || target == nullptr || GetParent() == nullptr) return;
  // A right-aligned neighbour grows as the bar moves left; a left-aligned one as it moves right.
  const int moved = GetLeft() + X - FDragStartX;
  const int width = GetAlign() == alRight ? FDragStartWidth - moved : FDragStartWidth + moved;
  // Room left once the bar and FMinSize for the far side are taken off. With client width 50 and
  // min 30 it is 17, so the upper bound is lifted to 30 to keep the clamp range ordered.
  const int limit = GetParent()->GetClientWidth() - FMinSize - GetWidth();
  target->SetWidth(std::clamp(width, FMinSize, std::max(FMinSize, limit)));
  GetParent()->Realign();
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWinControl::MouseUp(Button, Shift, X, Y);
  FDragging = false;
}
